/*
 * Builds an edit form in code and binds it to a view model that does the work. The control tree
 * comes first and names its sources only by path, such as "Model.Name"; the paths find their
 * values once the view model is set as binding context. While the tree is built, Ref fills the
 * page's control members, which the constructor then uses to set captions, placeholder and button
 * text. Saving runs through the view model's SaveCommand, while cancelling is handled by the page
 * itself.
 */
#include "shared/pages/RecordT03EditPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Command.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/RecordT03EditViewModel.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The brackets around the note's "optional" in its placeholder.
constexpr std::string_view InfoPlaceholderOpening = " (";
constexpr std::string_view PlaceholderClosing = ")";

// A field's caption, its input and, under it, the messages of its rules.
template <class Input>
std::shared_ptr<StackLayout> FieldGroup(std::shared_ptr<Label>& caption, std::string id, std::string path,
                                        std::string messagePath, Keyboard keyboard) {
    // Both automation ids come from the one id: "Name" gives "NameEntry" for the input and
    // "NameMessageLabel" for the message. That is why id is not moved like the two paths. The
    // input type is a template parameter, so fields can share this layout and still use different
    // entry controls.
    return Make<StackLayout>(
        {{"Spacing", 5.0}, {"VerticalOptions", LayoutOptions::Start()}},
        Make<Label>({{"Style", ThemeResource(ThemeRoles::FieldCaption)},
                     {"HorizontalOptions", LayoutOptions::Start()},
                     {"FontSize", "Caption"}},
                    Ref(caption)),
        Make<Input>({{"Style", ThemeResource(ThemeRoles::Entry)},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Keyboard", keyboard},
                     {"Text", BindTwoWay(std::move(path))}},
                    Id(id + "Entry")),
        FieldMessageLabel(std::move(messagePath), id + "MessageLabel"));
}

} // namespace

// The steps depend on each other: the tree must exist before the captions are set, because the
// label, editor and button members are null until Ref has filled them. The record may be null, as
// it is when the contact list opens the form to add an entry.
RecordT03EditPage::RecordT03EditPage(bool isEditMode, std::shared_ptr<RecordT03Model> record) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    cancelToolbarItem_ = Make<ToolbarItem>({}, Id("CancelToolbarItem"));
    ToolbarItems().Add(cancelToolbarItem_);
    // The title and the fields take the height they need in rows 0 and 1. Row 2 is the star row,
    // so the note editor and the save button share what is left, and the scroll view takes over
    // when the content is taller than the sheet.
    SetContent(Make<ScrollView>(
        {},
        Make<Grid>(
            {{"RowSpacing", 0.0}}, Rows("Auto,Auto,*"),
            Make<StackLayout>({{Grid::RowProperty, 0},
                               {"VerticalOptions", LayoutOptions::Start()},
                               {"Padding", "20,10,20,20"}},
                              Make<Label>({{"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                                           {"HorizontalOptions", LayoutOptions::Start()},
                                           {"LineBreakMode", LineBreakMode::WordWrap},
                                           {"FontAttributes", FontAttributes::Bold},
                                           {"FontSize", "Large"},
                                           {"Text", Bind("Title")}},
                                          Id("TitleLabel"))),
            Make<StackLayout>({{Grid::RowProperty, 1},
                               {"VerticalOptions", LayoutOptions::Start()},
                               {"Padding", "20,0,20,0"},
                               {"Spacing", 10.0}},
                              FieldGroup<BorderlessEntry>(nameLabel_, "Name", "Model.Name", "NameMessage",
                                                          Keyboard::Text),
                              FieldGroup<DoneEntry>(contactLabel_, "Contact", "Model.Detail1", "ContactMessage",
                                                    Keyboard::Telephone)),
            Make<StackLayout>({{Grid::RowProperty, 2},
                               {"VerticalOptions", LayoutOptions::FillAndExpand()},
                               {"Padding", "20,16,20,0"}},
                              Make<SmallControl04>({{"Style", ThemeResource(ThemeRoles::MultiLineEditor)},
                                                    {"VerticalOptions", LayoutOptions::FillAndExpand()},
                                                    {"Text", BindTwoWay("Model.Detail2")}},
                                                   Id("InfoTextEditor"), Ref(infoTextEditor_)),
                              Make<Button>({{"Command", Bind("SaveCommand")},
                                            {"Margin", "0,5,0,20"},
                                            {"Style", ThemeResource(ThemeRoles::Button)}},
                                           Id("SaveButton"), Ref(saveButton_))))));

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    // The view model works with the page's navigation and facade_. The header declares facade_
    // before viewModel_, so the facade is constructed first and destroyed last; keep that order.
    // The record is moved and must not be used below this line.
    viewModel_ = std::make_shared<RecordT03EditViewModel>(Navigation(), facade_, isEditMode, std::move(record));
    SetBindingContext(viewModel_);
    cancelToolbarItem_->SetText(AppResources::CancelButtonText());
    cancelToolbarItem_->SetCommand(std::make_shared<Command<>>([this] { return CloseAsync(); }));
    nameLabel_->SetText(AppResources::RecordT03NameText());
    contactLabel_->SetText(AppResources::RecordT03ContactFieldText());
    // Only the field's name is lowered; the note is appended as the resource has it. With the
    // texts "Info" and "optional" the result is "info (optional)".
    infoTextEditor_->SetPlaceholder(ToLowerDisplayText(AppResources::RecordT03InfoFieldText()) +
                                    std::string(InfoPlaceholderOpening) + AppResources::RecordT03OptionalNoteText() +
                                    std::string(PlaceholderClosing));
    saveButton_->SetText(AppResources::RecordT03SaveText());
}

RecordT03EditPage::~RecordT03EditPage() = default;

// Closing only pops the top modal page and drops the result; neither the view model nor the facade
// is called, so nothing is stored from here.
platform::async::Task<> RecordT03EditPage::CloseAsync() { (void)co_await Navigation().PopModalAsync(); }

} // namespace kelo
