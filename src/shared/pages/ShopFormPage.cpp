/*
 * Lays the nine shop texts out as one column in a scroll view, on the same view model class as the
 * table form. The entries are made first from ShopFormRows and kept in entries_, then placed in
 * the page grid; the close item, the hints and the fixed texts follow once the view model is the
 * binding context. This form uses neither the captions nor the message paths of the rows, so the
 * lower-cased hint is what names an empty entry. The heading and the save command come from the
 * view model by binding.
 */
#include "shared/pages/ShopFormPage.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ShopFormRows.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ShopEditViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ShopFormPage::ShopFormPage(bool edit, std::shared_ptr<ShopModel> shop) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    auto fields = Make<StackLayout>({{"Spacing", 15.0}, {"Padding", "32,0,32,0"}});
    for (std::size_t i = 0; i < FieldCount; ++i) {
        // The website is recognised by its position, index 1 in ShopFormRows. A row inserted
        // before it would give the address keyboard to the wrong field, so the test must move with
        // the table.
        const ShopFormRow& row = ShopFormRows()[i];
        // The website takes the address keyboard here; the other keyboards are the table form's.
        const Keyboard keyboard = i == 1 ? Keyboard::Url : row.KeyboardKind;
        fields->Children().Add(Make<Entry>({{"Style", ThemeResource(ThemeRoles::ScrollFormEntry)},
                                            {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                            {"Keyboard", keyboard},
                                            {"Text", BindTwoWay(row.Path)}},
                                           Id(std::string(row.Id) + "Entry"), Ref(entries_[i])));
    }
    // The grid has rows 0 to 4. Heading and fields set no row and so fall in row 0, the switch
    // with its label takes row 2, and the button takes row 3, which gets the spare height; rows 1
    // and 4 hold nothing. The fields layout is moved in, so later code reaches the entries through
    // entries_.
    SetContent(Make<ScrollView>(
        {}, Make<Grid>(
                {}, Rows("Auto,Auto,Auto,*,Auto"),
                Make<StackLayout>(
                    {{"Spacing", 0.0}, {"Padding", "0"}},
                    Make<StackLayout>({{"Spacing", 30.0}, {"Padding", "16,24,16,24"}},
                                      Make<Label>({{"Text", Bind("Title")},
                                                   {"Style", ThemeResource(ThemeRoles::ScrollFormLabel)},
                                                   {"LineBreakMode", LineBreakMode::WordWrap},
                                                   {"FontSize", "Large"},
                                                   {TextAlignmentElement::HorizontalTextAlignmentProperty,
                                                    TextAlignment::Start}},
                                                  Id("TitleLabel"))),
                    std::move(fields)),
                Make<StackLayout>({{Grid::RowProperty, 2},
                                   {"Orientation", StackOrientation::Horizontal},
                                   {"Padding", "32,10,32,10"}},
                                  Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}}, Id("MarkedSwitch")),
                                  Make<Label>({{"Style", ThemeResource(ThemeRoles::ScrollFormLabel)},
                                               {"LineBreakMode", LineBreakMode::WordWrap},
                                               {"VerticalOptions", LayoutOptions::Center()}},
                                              Id("MarkedLabel"), Ref(markedLabel_))),
                Make<StackLayout>({{Grid::RowProperty, 3}, {"Padding", "32,0,32,0"}},
                                  Make<Button>({{"Command", Bind("SaveCommand")},
                                                {"Margin", "0,5,0,10"},
                                                {"Style", ThemeResource(ThemeRoles::ScrollFormButton)}},
                                               Id("SaveButton"), Ref(saveButton_))))));
    SetFlowDirection(Device::FlowDirection());

    // The number is 1 for editing and 0 for adding; shop is empty after the move.
    viewModel_ = std::make_shared<ShopEditViewModel>(Navigation(), std::make_shared<ShopFacade>(), edit ? 1 : 0,
                                                     std::move(shop));
    SetBindingContext(viewModel_);

    closeToolbarItem_ = AddCancelToolbarItem(*this);
    // Needs the entries from the first loop; both loops run to FieldCount, so each pointer used
    // here is set.
    for (std::size_t i = 0; i < FieldCount; ++i)
        entries_[i]->SetPlaceholder(platform::core::TextCase::ToLower(ShopFormRows()[i].Placeholder()));
    markedLabel_->SetText(AppResources::ShopMarkedText());
    saveButton_->SetText(AppResources::SaveText());
}

ShopFormPage::~ShopFormPage() = default;

} // namespace kelo
