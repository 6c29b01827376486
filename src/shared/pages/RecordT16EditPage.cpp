/*
 * Lets the user rename one media item. The constructor builds the control tree, creates the view
 * model from the opener and the item, and sets it as the binding context, which gives the paths in
 * the tree their source. Saving runs through SaveCommand, and closing through a toolbar item that
 * starts CloseAsync.
 */
#include "shared/pages/RecordT16EditPage.h"

#include "platform/forms/MemberTable.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/RecordT16EditorViewModels.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

RecordT16EditPage::RecordT16EditPage(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // Rows 1 to 3 take the busy row, the entry and the button; rows 0 and 4 get no child. The
    // entry's two-way binding writes the typed text to Media.Name, so SaveCommand needs no
    // parameter for it.
    SetContent(Make<Grid>(
        {}, Rows("Auto,Auto,Auto,Auto,Auto"),
        Make<StackLayout>({{Grid::RowProperty, 1}},
                          Make<ActivityIndicator>({{"IsVisible", Bind("IsBusy")},
                                                   {"IsRunning", Bind("IsBusy")},
                                                   {"Style", ThemeResource(ThemeRoles::ActivityIndicator)}},
                                                  Id("BusyIndicator"), Ref(busyIndicator_))),
        Make<StackLayout>({{Grid::RowProperty, 2}, {"Padding", "16,24,16,0"}, {"Spacing", 10.0}},
                          Make<Entry>({{"Text", BindTwoWay("Media.Name")},
                                       {"Placeholder", ToLowerDisplayText(AppResources::MediaNamePlaceholderText())}},
                                      Id("NameEntry"), Ref(nameEntry_))),
        Make<StackLayout>({{Grid::RowProperty, 3}, {"Padding", "16,0,16,0"}},
                          Make<Button>({{"Command", Bind("SaveCommand")},
                                        {"Text", AppResources::SaveText()},
                                        {"Margin", "0,10,0,10"},
                                        {"WidthRequest", 160.0},
                                        {"Style", ThemeResource(ThemeRoles::Button)}},
                                       Id("SaveButton"), Ref(saveButton_)))));
    // The opener and the item are moved into the view model; the page keeps no pointer of its own
    // to either.
    viewModel_ = std::make_shared<RecordT16FormViewModel>(Navigation(), std::make_shared<RecordT16Facade>(),
                                                          std::move(opener), std::move(media));
    SetBindingContext(viewModel_);
    // The handler holds the view model weakly, so the toolbar item does not prolong its life. Once
    // the view model is gone, lock gives null and a tap does nothing.
    auto close = std::make_shared<ToolbarItem>(AppResources::CloseText(), "", [model = std::weak_ptr(viewModel_)] {
        if (const auto form = model.lock()) StartWork(form->CloseAsync(), "closing the media form");
    });
    ToolbarItems().Add(std::move(close));
}

RecordT16EditPage::~RecordT16EditPage() = default;

} // namespace kelo
