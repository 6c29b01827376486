/*
 * Builds the vehicle form once, in the constructor, as one table of four sections: details, texts,
 * more and save. Each input carries only a binding path, and the view model set as binding context
 * afterwards gives those paths their start, so typed values travel through the bindings and no
 * code here copies them. Rows 02 to 12 come from one constant table walked by index, first to make
 * the cells and later to set their texts. The row helpers fill the member pointers that the end of
 * the constructor dereferences, so the rows must be built before the texts are set.
 */
#include "shared/pages/VehicleEditPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/VehicleEditViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Rows 02 to 12: the bound path (a model property, or the view model's
// number text), the message of the row's check, the label and the source
// of the placeholder.
struct MoreRow {
    // Stem of the ids of both controls in the row: "Row02" gives "Row02Label" and "Row02Entry".
    const char* Id;
    const char* Path;
    // Empty for a row that shows no check, as in Row06 to Row12; the date and switch rows pass an
    // empty path in the same place.
    const char* MessagePath;
    // A function and not a string, so the text is fetched while a page is being built and not when
    // this table is initialised.
    std::string (*Label)();
    // The same function as Label where the caption serves as the hint too; Row05, Row10, Row11 and
    // Row12 have a text of their own.
    std::string (*Placeholder)();
    Keyboard KeyboardKind;
};

// The order here is the order on the page and also the index into rowLabels_ and rowEntries_.
// MoreRowCount must change together with the entries: one entry too many does not compile, while a
// count raised alone leaves a zeroed last row whose null Id and null functions the constructor
// would use.
const MoreRow MoreRows[VehicleEditPage::MoreRowCount] = {
    {"Row02", "Model.Text1", "Text1Message", &AppResources::Row02Text, &AppResources::Row02Text, Keyboard::Default},
    {"Row03", "Model.Detail9", "Detail9Message", &AppResources::Row03Text, &AppResources::Row03Text, Keyboard::Default},
    {"Row04", "Number1Text", "Number1Message", &AppResources::Row04Text, &AppResources::Row04Text, Keyboard::Numeric},
    {"Row05", "Number2Text", "Number2Message", &AppResources::Row05Text, &AppResources::Row05PlaceholderText,
     Keyboard::Numeric},
    {"Row06", "Model.Text2", "", &AppResources::Row06Text, &AppResources::Row06Text, Keyboard::Default},
    {"Row07", "Model.Text3", "", &AppResources::Row07Text, &AppResources::Row07Text, Keyboard::Default},
    {"Row08", "Model.Text4", "", &AppResources::Row08Text, &AppResources::Row08Text, Keyboard::Default},
    {"Row09", "Model.Text5", "", &AppResources::Row09Text, &AppResources::Row09Text, Keyboard::Default},
    {"Row10", "Model.Text6", "", &AppResources::Row10Text, &AppResources::Row10PlaceholderText, Keyboard::Default},
    {"Row11", "Model.Text7", "", &AppResources::Row11Text, &AppResources::Row11PlaceholderText, Keyboard::Default},
    {"Row12", "Model.Text8", "", &AppResources::Row12Text, &AppResources::Row12PlaceholderText, Keyboard::Default},
};
// Rows 02 to 10 are the vehicle's texts; 11 and 12 the section of more.
constexpr std::size_t TextSectionRows = 9;

// Makes the caption without a text. Ref stores the new label in field, a member of the page, and
// the constructor sets the text through it later.
std::shared_ptr<Label> RowLabel(std::string id, std::shared_ptr<Label>& field) {
    return Make<Label>({{"Style", ThemeResource(ThemeRoles::RowCaption)},
                        {"LineBreakMode", LineBreakMode::TailTruncation},
                        {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Start},
                        {"VerticalOptions", LayoutOptions::Center()}},
                       Id(std::move(id)), Ref(field));
}

// The path is resolved from the page's binding context: "Model.Name" goes on into the model, while
// "Number1Text" stops at the view model, which holds the number as text. Ref hands the entry back
// through field, because the placeholder is set only later.
std::shared_ptr<Entry> RowEntry(std::string id, std::string path, Keyboard keyboard, std::shared_ptr<Entry>& field) {
    return Make<BorderlessEntry>({{"Text", BindTwoWay(std::move(path))},
                                  {"Keyboard", keyboard},
                                  {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                  {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                 Id(std::move(id)), Ref(field));
}

} // namespace

// The vehicle is moved into the view model halfway through and is empty from then on, so code that
// needs it has to stand before that step or go through the view model.
VehicleEditPage::VehicleEditPage(bool isEditMode, std::shared_ptr<VehicleModel> vehicle) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));

    // The three sections with a heading are members, since their titles are set at the end, after
    // the rows are in.
    detailsSection_ = std::make_shared<TableSection>();
    detailsSection_->Add(FormTableRow(FormRowColumns, FormRowInset::Wide, "", RowLabel("DateLabel", dateLabel_),
                                      Make<SmallControl05>({{"Date", BindTwoWay("Model.Date1")},
                                                            {"Format", std::string(AppConstants::DateFormat)},
                                                            {"Style", ThemeResource(ThemeRoles::FormDatePicker)}},
                                                           Id("DateField"))));
    detailsSection_->Add(FormTableRow(
        FormSwitchColumns, FormRowInset::Wide, "", RowLabel("FlagLabel", flagLabel_),
        Make<Switch>({{"IsToggled", BindTwoWay("Model.Flag1")}, {"HorizontalOptions", LayoutOptions::End()}},
                     Id("FlagSwitch"))));
    textSection_ = std::make_shared<TableSection>();
    // The name row is added by hand ahead of the loop, so it stands first in its section; with the
    // nine table rows that follow, the section has ten.
    textSection_->Add(FormTableRow(FormRowColumns, FormRowInset::Wide, VehicleEditViewModel::Names::NameMessage,
                                   RowLabel("NameLabel", nameLabel_),
                                   RowEntry("NameEntry", "Model.Name", Keyboard::Default, nameEntry_)));
    moreSection_ = std::make_shared<TableSection>();
    // One pass fills two sections: i = 0 to 8, Row02 to Row10, go to the texts, and i = 9 and 10,
    // Row11 and Row12, to the section of more. Moving the border means changing TextSectionRows
    // and not the table.
    for (std::size_t i = 0; i < MoreRowCount; ++i) {
        const MoreRow& row = MoreRows[i];
        auto cell = FormTableRow(FormRowColumns, FormRowInset::Wide, row.MessagePath,
                                 RowLabel(std::string(row.Id) + "Label", rowLabels_[i]),
                                 RowEntry(std::string(row.Id) + "Entry", row.Path, row.KeyboardKind, rowEntries_[i]));
        (i < TextSectionRows ? textSection_ : moreSection_)->Add(std::move(cell));
    }
    auto saveSection = std::make_shared<TableSection>();
    // Fills saveButton_ and busyIndicator_, which nothing else sets; both are dereferenced at the
    // end of the constructor.
    saveSection->Add(FormSaveRow(saveButton_, busyIndicator_));

    // Uneven rows let a row have its own height, which it needs when a message stands under its
    // input.
    formTable_ = Make<SmallControl14>(
        {{"Intent", TableIntent::Form}, {"HasUnevenRows", true}, {"Style", ThemeResource(ThemeRoles::FormTable)}},
        Id("FormTable"));
    // The order of these calls is the order of the sections on the page.
    formTable_->Root().Add(detailsSection_);
    formTable_->Root().Add(textSection_);
    formTable_->Root().Add(moreSection_);
    formTable_->Root().Add(std::move(saveSection));
    SetContent(formTable_);

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<VehicleEditViewModel>(Navigation(), std::make_shared<VehicleFacade>(),
                                                        isEditMode ? 1 : 0, std::move(vehicle));
    SetBindingContext(viewModel_);

    SetTitle(isEditMode ? AppResources::VehicleEditTitleText() : AppResources::VehicleAddTitleText());
    detailsSection_->SetTitle(AppResources::VehicleDetailsSectionText());
    textSection_->SetTitle(AppResources::VehicleTextSectionText());
    moreSection_->SetTitle(AppResources::VehicleMoreSectionText());
    dateLabel_->SetText(AppResources::VehicleDateText());
    flagLabel_->SetText(AppResources::VehicleFlagText());
    nameLabel_->SetText(AppResources::NameText());
    // Placeholders read as hints: the form shows them in lower case.
    nameEntry_->SetPlaceholder(ToLowerDisplayText(AppResources::NameText()));
    // Uses the same index as the loop that built the rows. For i = 3, Row05, the caption comes
    // from Row05Text and the hint from Row05PlaceholderText in lower case.
    for (std::size_t i = 0; i < MoreRowCount; ++i) {
        rowLabels_[i]->SetText(MoreRows[i].Label());
        rowEntries_[i]->SetPlaceholder(ToLowerDisplayText(MoreRows[i].Placeholder()));
    }
    saveButton_->SetText(AppResources::SaveText());
    BindBusyIndicator(*busyIndicator_);
}

VehicleEditPage::~VehicleEditPage() = default;

} // namespace kelo
