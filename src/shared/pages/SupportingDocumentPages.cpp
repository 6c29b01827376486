/*
 * Builds the page that lists documents and the sheet that renames one. Both constructors follow
 * the same order: build the control tree, which fills the member pointers, then create the view
 * model with the page's navigation, and set it as the binding context so that the path bindings
 * find their values. The list page starts a load each time it appears and passes the user's choice
 * of what to add to an import method of its view model. The edit page binds its entry straight to
 * the model's name and takes its title from the view model.
 */
#include "shared/pages/SupportingDocumentPages.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "platform/forms/TableView.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/MaintenancePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/MenuNavigationPages.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/TappableCells.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/SupportingDocumentEditViewModel.h"
#include "shared/viewmodels/SupportingDocumentListViewModel.h"

#include <string>
#include <utility>
#include <vector>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

SupportingDocumentListPage::SupportingDocumentListPage(std::shared_ptr<ISupportingDocumentHost> host) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // The grid's first row is Auto and receives no child here, so it takes no height, and the star
    // row fills the page. The list and the message are both placed in row 1 and overlap: the list
    // hides itself while HasAnyDocument is false, whereas the message has no visibility binding
    // and shows whatever text Message holds.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}, {"Padding", "0"}}, Rows("Auto,*"),
        Make<SupportingDocumentsListView>({{Grid::RowProperty, 1},
                                           {"HasUnevenRows", false},
                                           {"RowHeight", 100},
                                           {"ItemsSource", Bind("Documents")},
                                           {"Style", ThemeResource(ThemeRoles::List)},
                                           {"BackgroundColor", Colors::Transparent},
                                           {"IsVisible", Bind("HasAnyDocument")},
                                           {"SelectionMode", ListViewSelectionMode::None}},
                                          Id("DocumentList"), Ref(documentList_)),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("EmptyLabel")))));
    SetFlowDirection(Device::FlowDirection());
    // `host` is moved into the view model and must not be used after this line. The page keeps the
    // view model for OnAppearing and AddDocumentAsync.
    viewModel_ = std::make_shared<SupportingDocumentListViewModel>(
        std::move(host), std::make_shared<SupportingDocumentFacade>(), Navigation(), MaintenancePageMakersForPages());
    SetBindingContext(viewModel_);
    SetTitle(AppResources::DocumentsTitleText());
    // Marks the view model as busy before the first load, which starts only when the page appears.
    viewModel_->SetIsBusy(true);
    // The item asks what to add; the document menu of a menu navigation bar
    // (import or scan) reaches the view model without it.
    auto add = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "",
                                             [this] { StartWork(AddDocumentAsync(), "adding a document"); });
    add->SetAutomationId("AddDocumentToolbarItem");
    ToolbarItems().Add(std::move(add));
    MenuPageKinds::Set(*this, MenuPageKind::DocumentList);
    // The template runs once for each cell the list asks for, so it has to return a new cell every
    // time. It captures nothing and so does not depend on the page. A single tap is enough to
    // trigger the cell, while the list's selection mode None keeps the row from staying selected.
    documentList_->SetItemTemplate(Template([] {
        auto cell = std::make_shared<TappableCellD>();
        cell->SetTapsRequired(1);
        cell->SetAutomationId("DocumentCell");
        return cell;
    }));
}

SupportingDocumentListPage::~SupportingDocumentListPage() = default;

// This override returns void and cannot await, so the load is handed to StartWork together with a
// text that describes the work.
void SupportingDocumentListPage::OnAppearing() { StartWork(viewModel_->LoadDocumentsAsync(), "loading the documents"); }

// The action sheet answers with the text of the chosen button, so the choice is found by comparing
// texts. The three texts must therefore differ in every language: if the photo and document texts
// were equal, the photo import would run for both. Any other answer, such as the cancel text,
// imports nothing.
platform::async::Task<> SupportingDocumentListPage::AddDocumentAsync() {
    // The texts are kept in locals because they are needed twice, once to fill the sheet and again
    // after the await to compare the answer.
    const std::string photo = AppResources::DocumentPhotoText();
    const std::string document = AppResources::DocumentImportText();
    const std::string file = AppResources::DocumentFileText();
    auto asking = DisplayActionSheet(AppResources::DocumentAddTitleText(), AppResources::CancelButtonText(), "",
                                     {photo, document, file});
    const std::string chosen = co_await asking;
    if (chosen == photo) {
        auto importing = viewModel_->ImportPhotoAsync();
        co_await importing;
    } else if (chosen == document) {
        auto importing = viewModel_->ImportDocumentAsync();
        co_await importing;
    } else if (chosen == file) {
        auto importing = viewModel_->ImportFileAsync();
        co_await importing;
    }
}

SupportingDocumentEditPage::SupportingDocumentEditPage(std::shared_ptr<SupportingDocumentModel> document) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::EditorPage));
    // FormSaveRow fills this pointer and BindBusyIndicator uses it further down. The page does not
    // keep it as a member, unlike the save button.
    std::shared_ptr<ActivityIndicator> busyIndicator;
    auto documentSection = std::make_shared<TableSection>();
    // The two-way binding starts at the view model, so the entry shows Model.Name and writes the
    // typed text back to it. The placeholder is the row's caption in lower case.
    documentSection->Add(
        FormTableRow("110,*", FormRowInset::Entry, SupportingDocumentEditViewModel::Names::NameMessage,
                     Make<Label>({{"Text", AppResources::NameText()},
                                  {"Style", ThemeResource(ThemeRoles::RowCaption)},
                                  {"VerticalOptions", LayoutOptions::Center()}},
                                 Id("TextLabel")),
                     Make<BorderlessEntry>({{"Text", BindTwoWay("Model.Name")},
                                            {"Placeholder", ToLowerDisplayText(AppResources::NameText())},
                                            {"Style", ThemeResource(ThemeRoles::FormValue)}},
                                           Id("TextEntry"))));
    documentSection->SetTitle(AppResources::DocumentEditTitleText());
    auto saveSection = std::make_shared<TableSection>();
    // This call has to come before BindBusyIndicator and the SetText on saveButton_, as both
    // dereference pointers that it fills.
    saveSection->Add(FormSaveRow(saveButton_, busyIndicator));
    auto table = Make<SmallControl14>({{"Intent", TableIntent::Form},
                                       {"HasUnevenRows", true},
                                       {"Style", ThemeResource(ThemeRoles::FormTable)}},
                                      Id("FormTableView"));
    // The order of the two calls is the order on the sheet: the name first, the save row below it.
    // Both sections are moved and are empty pointers afterwards.
    table->Root().Add(std::move(documentSection));
    table->Root().Add(std::move(saveSection));
    SetContent(std::move(table));
    BindBusyIndicator(*busyIndicator);
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<SupportingDocumentEditViewModel>(std::make_shared<SupportingDocumentFacade>(),
                                                                   std::move(document), Navigation());
    SetBindingContext(viewModel_);
    // The title is read once from the view model, so the view model must exist by now, and a later
    // change of its title would not reach the page through this call.
    SetTitle(viewModel_->Title());
    saveButton_->SetText(AppResources::SaveText());
    AddCancelToolbarItem(*this);
}

SupportingDocumentEditPage::~SupportingDocumentEditPage() = default;

} // namespace kelo
