/*
 * Lays out one photo's page from bindings to a view model that is made after the controls. The
 * name, the switch and the picture follow the view model's Model, while the captions are set by
 * hand. The two ways out both go through the view model: the form item runs its save command and
 * the cancel item its CancelAsync.
 */
#include "shared/pages/XamlPageJ.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/VehicleItemEditViewModel.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

// The photo is moved into the view model, so the controls reach it only through paths that begin
// with "Model".
XamlPageJ::XamlPageJ(std::shared_ptr<VehiclePhotoModel> photo) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // Made bare and added at once; its text and command come at the end, since the command belongs
    // to a view model that does not exist yet.
    formToolbarItem_ = Make<ToolbarItem>({}, Id("FormToolbarItem"));
    ToolbarItems().Add(formToolbarItem_);
    // The name and the switch row take the height they need, and the photo gets all that is left.
    // The switch is bound both ways, so flipping it changes Flag1 at once and not only on saving,
    // which is why leaving by Cancel has something to put back.
    SetContent(Make<Grid>(
        {{"Padding", "16,6,16,0"}}, Rows("Auto,Auto,*"),
        Make<Label>({{Grid::RowProperty, 0},
                     {"Margin", "0,10,10,10"},
                     {"FontSize", "Large"},
                     {"Text", Bind("Model.VehicleText")},
                     {"HorizontalOptions", LayoutOptions::Center()},
                     {"LineBreakMode", LineBreakMode::TailTruncation},
                     {"FontAttributes", FontAttributes::Bold},
                     {"Style", ThemeResource(ThemeKeys::LabelStyle033)}},
                    Id("TopLabel"), Ref(topLabel_)),
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Horizontal}, {"Padding", "0,10,32,10"}, {Grid::RowProperty, 1}},
            Make<Switch>({{"Style", ThemeResource(ThemeRoles::Switch)}, {"IsToggled", BindTwoWay("Model.Flag1")}},
                         Id("OptionSwitch"), Ref(optionSwitch_)),
            Make<Label>({{TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Start},
                         {"VerticalOptions", LayoutOptions::Center()},
                         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                         {"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                         {"LineBreakMode", LineBreakMode::WordWrap},
                         {"FontSize", "Medium"}},
                        Id("OptionLabel"), Ref(optionLabel_))),
        Make<StackLayout>({{Grid::RowProperty, 2}, {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                          Make<Image>({{"Source", Bind("Model.ExtraText1")},
                                       {"Aspect", Aspect::AspectFit},
                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                                      Id("PhotoImage")))));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);

    // Has to come before the save command is fetched and before the cancel item is added. That
    // item's handler copies this shared pointer and not the page's, so the view model lives as
    // long as the handler does.
    viewModel_ = std::make_shared<VehicleItemEditViewModel>(Navigation(), std::make_shared<VehicleFacade>(),
                                                            std::move(photo));
    // Gives the paths above their source; the bound controls have no photo to show before this.
    SetBindingContext(viewModel_);
    optionLabel_->SetText(AppResources::VehiclePhotoMainSwitchText());
    formToolbarItem_->SetText(AppResources::DoneText());
    formToolbarItem_->SetCommand(viewModel_->SaveCommand());
    // The owner can always leave without saving; what was switched goes back.
    AddCancelToolbarItem(*this, [viewModel = viewModel_] { return viewModel->CancelAsync(); });
}

XamlPageJ::~XamlPageJ() = default;

} // namespace kelo
