/*
 * Builds the table form in code and ties it to a ShopEditViewModel by binding paths. The
 * constructor works in three steps: it creates the rows from ShopFormRows, then the view model
 * that becomes the binding context, then fills in titles, captions and hints. The steps share the
 * label, entry and button members, which are null until the first step has set them, so the later
 * ones depend on that order. Typed text then flows into the model through two-way bindings, and
 * the page adds no handlers.
 */
#include "shared/pages/ShopEditPage.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ShopFormRows.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ShopEditViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Hands the new label back through field, so the constructor can set its text later; it leaves
// here without any. A caption too long for its column is cut at the tail.
std::shared_ptr<Label> Caption(std::string id, std::shared_ptr<Label>& field) {
    return Make<Label>({{"Style", ThemeResource(ThemeRoles::RowCaption)},
                        {"LineBreakMode", LineBreakMode::TailTruncation},
                        {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Start},
                        {"VerticalOptions", LayoutOptions::Center()}},
                       Id(std::move(id)), Ref(field));
}

} // namespace

ShopEditPage::ShopEditPage(bool edit, std::shared_ptr<ShopModel> shop) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    shopSection_ = std::make_shared<TableSection>();
    for (std::size_t i = 0; i < TextRowCount; ++i) {
        const ShopFormRow& row = ShopFormRows()[i];
        // For the city row, the id City gives CityLabel and CityEntry, and the text binds to
        // Model.Text1.
        shopSection_->Add(FormTableRow(FormRowColumns, FormRowInset::Wide, row.MessagePath,
                                       Caption(std::string(row.Id) + "Label", rowLabels_[i]),
                                       Make<BorderlessEntry>({{"Text", BindTwoWay(row.Path)},
                                                              {"Keyboard", row.KeyboardKind},
                                                              {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                              {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                                             Id(std::string(row.Id) + "Entry"), Ref(rowEntries_[i]))));
    }
    shopSection_->Add(FormTableRow(
        FormSwitchColumns, FormRowInset::Wide, "", Caption("MarkedLabel", markedLabel_),
        Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}, {"HorizontalOptions", LayoutOptions::End()}},
                     Id("MarkedSwitch"))));
    auto actionSection = std::make_shared<TableSection>();
    actionSection->Add(FormSaveRow(saveButton_, busyIndicator_));
    auto table = Make<SmallControl14>(
        {{"Intent", TableIntent::Form}, {"HasUnevenRows", true}, {"Style", ThemeResource(ThemeRoles::FormTable)}},
        Id("FormTable"));
    // Passed by copy, unlike the action section, because the title is still to be set through
    // shopSection_.
    table->Root().Add(shopSection_);
    table->Root().Add(std::move(actionSection));
    SetContent(std::move(table));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());

    // The number is 1 to edit the given shop and 0 to add one. The shop pointer is moved away
    // here, so the lines below choose by edit and must not read shop.
    viewModel_ = std::make_shared<ShopEditViewModel>(Navigation(), std::make_shared<ShopFacade>(), edit ? 1 : 0,
                                                     std::move(shop));
    SetBindingContext(viewModel_);

    SetTitle(edit ? AppResources::ShopEditTitleText() : AppResources::ShopAddTitleText());
    shopSection_->SetTitle(AppResources::ShopAddTitleText());
    // Captions and hints are read once, here; an open page keeps them even if the resources change
    // later.
    for (std::size_t i = 0; i < TextRowCount; ++i) {
        rowLabels_[i]->SetText(ShopFormRows()[i].Caption());
        rowEntries_[i]->SetPlaceholder(platform::core::TextCase::ToLower(ShopFormRows()[i].Placeholder()));
    }
    markedLabel_->SetText(AppResources::ShopMarkedText());
    saveButton_->SetText(AppResources::SaveText());
    BindBusyIndicator(*busyIndicator_);
}

ShopEditPage::~ShopEditPage() = default;

} // namespace kelo
