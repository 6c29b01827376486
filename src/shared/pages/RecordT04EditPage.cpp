/*
 * Builds a provider form in code and binds it to a view model that is given the mode, the record
 * and a facade of its own. The controls are created first, with paths into the view model and its
 * Model; setting the binding context then connects them. Texts and placeholders follow at the end
 * through the members that were filled while the tree was built. The page has no save or load
 * logic itself: the button runs the view model's SaveCommand.
 */
#include "shared/pages/RecordT04EditPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/RecordT04EditViewModel.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// One single-line field of the form, bound to the model's property.
std::shared_ptr<Entry> FormEntry(std::shared_ptr<Entry>& field, std::string automationId, std::string modelProperty,
                                 Keyboard keyboard) {
    // The property name is put under the view model's Model, so "Detail8" is bound as
    // "Model.Detail8". Ref hands the new entry back through field, which the constructor needs
    // later for the placeholder.
    return Make<Entry>({{"Style", ThemeResource(ThemeRoles::ScrollFormEntry)},
                        {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                        {"Keyboard", keyboard},
                        {"Text", BindTwoWay("Model." + std::move(modelProperty))}},
                       Id(std::move(automationId)), Ref(field));
}

} // namespace

// The constructor passes mode and record on without checking them; the provider list calls it with
// 0 and null to add, or with 1 and the tapped record to change it.
RecordT04EditPage::RecordT04EditPage(std::uint8_t mode, std::shared_ptr<RecordT04Model> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    // Automation ids and model properties have different names here: DetailEntry edits Detail8,
    // ContactEntry Detail1, SubDetailEntry Detail3 and the text editor Detail4. A change on one
    // side must keep these pairs together. The message labels bind to the view model itself, not
    // to Model.
    SetContent(Make<ScrollView>(
        {},
        Make<Grid>(
            {}, Rows("Auto,Auto,*,Auto"),
            EditorTitleArea(ThemeRoles::ScrollFormLabel, busyIndicator_),
            Make<StackLayout>({{Grid::RowProperty, 1},
                               {"VerticalOptions", LayoutOptions::FillAndExpand()},
                               {"Padding", "32,0,32,0"},
                               {"Spacing", 10.0}},
                              FormEntry(nameEntry_, "NameEntry", "Name", Keyboard::Default),
                              FieldMessageLabel("NameMessage", "NameMessage"),
                              FormEntry(detailEntry_, "DetailEntry", "Detail8", Keyboard::Default),
                              FieldMessageLabel("DetailMessage", "DetailMessage"),
                              FormEntry(contactEntry_, "ContactEntry", "Detail1", Keyboard::Telephone),
                              FieldMessageLabel("ContactMessage", "ContactMessage"),
                              FormEntry(subDetailEntry_, "SubDetailEntry", "Detail3", Keyboard::Text),
                              FieldMessageLabel("SubDetailMessage", "SubDetailMessage")),
            Make<StackLayout>(
                {{Grid::RowProperty, 2}, {"VerticalOptions", LayoutOptions::FillAndExpand()}, {"Padding", "32,20,32,0"}},
                Make<Editor>({{"Style", ThemeResource(ThemeRoles::MultiLineEditor)},
                              {"HeightRequest", 250.0},
                              {"VerticalOptions", LayoutOptions::FillAndExpand()},
                              {"Text", BindTwoWay("Model.Detail4")}},
                             Id("InfoTextEditor"), Ref(infoTextEditor_)),
                Make<Button>({{"Command", Bind("SaveCommand")},
                              {"Margin", "0,5,0,10"},
                              {"Style", ThemeResource(ThemeRoles::ScrollFormButton)}},
                             Id("SaveButton"), Ref(saveButton_))))));
    SetFlowDirection(Device::FlowDirection());

    // The facade is shared with the view model alone; the page keeps no pointer to it. The record
    // is moved here and is not available afterwards.
    viewModel_ = std::make_shared<RecordT04EditViewModel>(Navigation(), std::make_shared<RecordT04Facade>(), mode,
                                                          std::move(record));
    SetBindingContext(viewModel_);

    cancelToolbarItem_ = AddCancelToolbarItem(*this);
    // Placeholders read as hints: the form shows most of them in lower case.
    nameEntry_->SetPlaceholder(ToLowerDisplayText(AppResources::RecordT04NameText()));
    contactEntry_->SetPlaceholder(ToLowerDisplayText(AppResources::ContactFieldText()));
    subDetailEntry_->SetPlaceholder(ToLowerDisplayText(AppResources::SubDetailFieldText()));
    infoTextEditor_->SetPlaceholder(ToLowerDisplayText(AppResources::RecordInfoFieldText()));
    // This placeholder keeps the resource's own case, unlike the four above.
    detailEntry_->SetPlaceholder(AppResources::DetailFieldText());
    saveButton_->SetText(AppResources::SaveText());
    // The indicator is dereferenced, so this has to stay after EditorTitleArea, which receives the
    // handle while the tree is built.
    BindBusyIndicator(*busyIndicator_);
}

RecordT04EditPage::~RecordT04EditPage() = default;

} // namespace kelo
