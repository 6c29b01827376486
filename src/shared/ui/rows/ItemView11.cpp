/*
 * Builds a two-column row in which a small square mark stands beside a cropped photo. The
 * constructor first settles the photo's box for the device's idiom, then builds the whole tree in
 * one expression, which also fills the thumbnail member. From then on the bindings drive the mark
 * and the picture.
 */
#include "shared/ui/rows/ItemView11.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/OnIdiom.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/ThemeResource.h"

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ItemView11::ItemView11() {
    // The box is a plain number by the time the tree is built, so binding the row to another photo
    // leaves its size as it was.
    const double width = OnIdiom<double>(250.0).On(TargetIdiom::Tablet, 400.0).Resolve();
    const double height = OnIdiom<double>(250.0).On(TargetIdiom::Tablet, 600.0).Resolve();
    // AspectFill covers the box and crops the rest: on a tablet a 1200 x 900 photo is scaled to
    // 800 x 600 and shows half its width. The frame has no padding, so its clipping rounds the
    // picture's own corners.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"Padding", "5,2,5,10"}}, Columns("Auto,*"),
        Make<BoxView>({{Grid::ColumnProperty, 0},
                       {"WidthRequest", 10.0},
                       {"HeightRequest", 10.0},
                       {"Margin", "0,2,0,0"},
                       {"HorizontalOptions", LayoutOptions::Start()},
                       {"VerticalOptions", LayoutOptions::Start()},
                       {"Color", ThemeResource(ThemeKeys::ThemeColor085)},
                       {"IsVisible", Bind("Flag1")}},
                      Id("MainPhotoMark")),
        Make<Frame>({{Grid::ColumnProperty, 1},
                     {"CornerRadius", 2.0},
                     {"HasShadow", false},
                     {"Padding", "0"},
                     {"IsClippedToBounds", true},
                     {"HorizontalOptions", LayoutOptions::Start()},
                     {"VerticalOptions", LayoutOptions::Start()}},
                    Make<PhotoThumbnail>({{"Source", Bind("ExtraText1")},
                                          {"Aspect", Aspect::AspectFill},
                                          {"WidthRequest", width},
                                          {"HeightRequest", height},
                                          {"HorizontalOptions", LayoutOptions::Start()},
                                          {"VerticalOptions", LayoutOptions::Start()}},
                                         Id("PhotoThumbnail"), Ref(thumbnail_)))));
}

} // namespace kelo
