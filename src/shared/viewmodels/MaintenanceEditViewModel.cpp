/*
 * Adds or edits one maintenance entry together with the expense that carries its cost. Input
 * gathers in the model, in NotesText_ and in cost_; CopyFieldsIntoModel brings it together,
 * ToRecord makes the records from it, and one of the two write methods hands them to the facade.
 * Editor mode 0 adds, any other mode edits. Documents can be added before a new entry is stored,
 * so they hang on the key made in the constructor, and stored_ and documentKeys_ decide whether
 * they are discarded when the entry is not saved.
 */
#include "shared/viewmodels/MaintenanceEditViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/facades/IMaintenanceFacade.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/facades/ISupportingDocumentFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/TrimmedText.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// A stored entry's shop and vehicle stay as they are; the notice says so.
Task<> ShowMaintenanceLockedAsync(std::string message) {
    auto alerts = platform::core::DependencyService::Get<IPageAlertService>();
    auto showing = alerts->DisplayAlertAsync(AppResources::NoticeTitleText(), std::move(message),
                                             AppResources::OkButtonText(), AppResources::CancelButtonText());
    (void)co_await showing;
}

} // namespace

// The base is constructed first, so ChooserSheets copies its two choosers out of pages before the
// last initialiser moves pages away.
MaintenanceEditViewModel::MaintenanceEditViewModel(platform::forms::INavigation& navigation,
                                                   std::shared_ptr<IMaintenanceFacade> maintenanceFacade,
                                                   std::shared_ptr<IVehicleFacade> vehicleFacade,
                                                   std::shared_ptr<IShopFacade> shopFacade,
                                                   std::shared_ptr<ISupportingDocumentFacade> documentFacade,
                                                   std::uint8_t editorMode, std::shared_ptr<MaintenanceModel> model,
                                                   MaintenancePageMakers pages)
    : VehicleAndShopEditor(navigation, editorMode, std::move(model), AppResources::MaintenanceAddTitleText(),
                           AppResources::MaintenanceEditTitleText(), std::move(vehicleFacade), std::move(shopFacade),
                           ChooserSheets{pages.VehicleChooser, pages.ShopChooser, &ShowMaintenanceLockedAsync,
                                         &AppResources::VehicleLockedText, &AppResources::MaintenanceShopLockedText}),
      maintenanceFacade_(std::move(maintenanceFacade)), documentFacade_(std::move(documentFacade)),
      pages_(std::move(pages)) {
    // Checks the members, since the parameters have been moved from by now.
    if (!maintenanceFacade_) throw platform::core::ArgumentNullException("maintenanceFacade");
    if (!documentFacade_) throw platform::core::ArgumentNullException("documentFacade");
    // A new entry has its key from the start: its documents are stored under it.
    if (editorMode == 0) Model()->SetId(platform::core::Guid::NewGuid());
    else NotesText_ = Model()->Description();
}

// Kept in two places: the model's ExtraFlag2, from which InitializeAsync restores it, and the
// HasDocuments property of the form.
void MaintenanceEditViewModel::SetEntryHasDocuments(bool value) {
    Model()->SetExtraFlag2(value);
    SetHasDocuments(value);
}

// Text that gives no amount leaves the model's previous cost in place, so the model can lag behind
// the field. CopyFieldsIntoModel then adds the problem as a Cost error, which keeps the old cost
// from passing for the typed one. The message is raised too because it can change while the cost
// does not.
void MaintenanceEditViewModel::SetCostText(std::string text) {
    AmountInput input = cost_.Set(std::move(text));
    if (input.Amount) Model()->SetCost(*input.Amount);
    OnPropertyChanged(Names::CostText);
    OnPropertyChanged(Names::CostMessage);
}

Task<> MaintenanceEditViewModel::InitializeAsync() {
    BusyScope busy(*this);
    auto vehicles = LoadVehiclesAsync();
    co_await vehicles;
    auto shops = LoadShopsAsync();
    co_await shops;
    // Waits until both lists are loaded, as the stored ids are matched to a vehicle and a shop
    // here. A new entry has no stored choice to restore.
    if (EditorMode() != 0) {
        SelectVehicleById(Model()->VehicleId());
        SelectShopById(Model()->ShopId());
    }
    SetHasDocuments(Model()->ExtraFlag2());
    // Comes last, so a load that throws leaves the form not marked as loaded.
    SetIsLoaded(true);
}

// Has to run before the rules are judged and before ToRecord, which reads the description from the
// model and not from NotesText_. The earlier Cost error is cleared first, or an amount corrected
// since would still be refused.
void MaintenanceEditViewModel::CopyFieldsIntoModel() {
    auto& model = *Model();
    model.SetDescription(TrimmedText(NotesText_));
    // Text that is no amount is refused with the model's own rules.
    model.ClearErrors("Cost");
    model.EnsureErrorLists({"Cost"});
    if (!cost_.Problem().empty())
        model.AddError(std::make_shared<ValidationError>(cost_.Problem()), "Cost");
}

// Makes fresh records on each call and leaves the model unchanged. The update flag decides three
// things: whether RecordFlag is carried over, whether the expense takes the stored key, and
// whether it gets a description.
std::shared_ptr<Maintenance> MaintenanceEditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    // Both are chosen: the save writes only after the rules requiring them passed.
    if (!SelectedVehicle() || !SelectedShop())
        throw platform::core::InvalidOperationException("No vehicle or no shop is chosen");
    auto record = std::make_shared<Maintenance>();
    record->Id = model.Id();
    record->Name = TrimmedText(model.Name());
    record->Description = model.Description();
    record->Text1 = model.Text1();
    record->Date1 = model.Date1();
    record->Date2 = model.Date2();
    record->Flag1 = model.Flag1();
    record->VehicleId = SelectedVehicle()->Id();
    record->ShopId = SelectedShop()->Id();
    // False for every new record, whatever the model holds.
    record->RecordFlag = update && model.RecordFlag();

    auto expense = std::make_shared<Expense>();
    // An update must name the stored expense. A new one keeps the key it was constructed with.
    if (update) expense->Id = model.ExpenseId();
    // Amount, date and vehicle are taken from the entry on every write, so the expense follows
    // each change of the entry.
    expense->Amount = model.Cost();
    expense->Date = model.Date1();
    expense->Kind = ExpenseTexts::MaintenanceKind;
    expense->VehicleId = record->VehicleId;
    // Marks the expense as an entry's own: the expense lists send its edits here.
    expense->Flag1 = true;
    expense->RecordFlag = false;
    // Only a new expense starts with the entry's notes; an update leaves the field of this record
    // unset.
    if (!update) expense->Description = model.Description();
    // Read after the key is settled, so that entry and expense agree on it, and before the move
    // below, which empties the pointer.
    record->ExpenseId = expense->Id;
    record->Expense = std::move(expense);
    return record;
}

Task<> MaintenanceEditViewModel::WriteNewRecordAsync() {
    auto adding = maintenanceFacade_->AddAsync(ToRecord(false), documentKeys_);
    const int saved = co_await adding;
    if (saved == 0) throw platform::core::InvalidOperationException("The maintenance entry was not stored");
    // Reached only when the facade reports a stored row. After a failure it stays false, so the
    // documents still count as those of an unsaved entry.
    stored_ = true;
}

// Leaves stored_ alone: discarding documents is ruled out by the edit mode already.
Task<> MaintenanceEditViewModel::WriteChangedRecordAsync() {
    auto updating = maintenanceFacade_->UpdateAndSaveAsync(ToRecord(true));
    const int saved = co_await updating;
    // Deleted meanwhile (on another device): the owner must not take it for stored.
    if (saved == 0) throw platform::core::InvalidOperationException("The maintenance entry is no longer stored");
}

void MaintenanceEditViewModel::ClearModel() {
    Model()->Reset();
    // Drops the typed text along with the model's values; otherwise the field could go on showing
    // the old amount.
    cost_.Reset();
    OnPropertyChanged(Names::CostText);
}

// Passes itself on through shared_from_this, so the view model must be owned by a shared_ptr;
// ShowSupportingDocumentsAsync needs the same.
Task<> MaintenanceEditViewModel::ShowDescriptionAsync() {
    if (!pages_.DescriptionEditor) co_return;
    auto pushing = Navigation().PushAsync(pages_.DescriptionEditor(shared_from_this()));
    co_await pushing;
}

Task<> MaintenanceEditViewModel::ShowSupportingDocumentsAsync() {
    if (!pages_.DocumentList) co_return;
    auto pushing = Navigation().PushAsync(pages_.DocumentList(shared_from_this()));
    co_await pushing;
}

namespace {

// The name is joined to the document root, and an empty one would mean the root itself. Both
// callers pass the text form of a key.
void DeleteDocumentFolder(const std::string& folder) {
    auto storage = platform::core::DependencyService::Get<IFileStorageService>();
    storage->DeleteFolder(AppPaths::DocumentRootFolder() / folder);
}

// Runs after the form is gone (its page frees the view model on the next
// turn, while a delete may still wait for the cloud): it owns all it uses.
Task<> DiscardUnlinkedDocumentsAsync(std::shared_ptr<ISupportingDocumentFacade> facade, platform::core::Guid key) {
    // The documents of a new entry are found by the text of its key, the same text that names
    // their folder.
    auto reading = facade->GetByTextAsync(key.ToString());
    const auto documents = co_await reading;
    if (documents.empty()) co_return;
    // Unlinked means that MaintenanceId is missing or is the empty Guid; a document linked to an
    // entry is skipped.
    for (const auto& document : documents) {
        // Only what this entry left unlinked is its own.
        if (document->MaintenanceId() && *document->MaintenanceId() != platform::core::Guid()) continue;
        auto deleting = facade->DeleteAsync(document);
        (void)co_await deleting;
    }
    // Comes after every delete has been awaited. One that throws ends the coroutine first and
    // leaves the folder in place.
    DeleteDocumentFolder(key.ToString());
}

} // namespace

// Cleans up across entries, without a view model: the facade deletes the unlinked documents from
// before the given time and answers with folder names, whose files are then removed here.
Task<> DiscardDocumentsOfUnsavedEntriesAsync(std::shared_ptr<ISupportingDocumentFacade> facade,
                                              platform::core::DateTime before) {
    auto deleting = facade->DeleteUnlinkedBeforeAsync(before);
    const auto folders = co_await deleting;
    for (const auto& folder : folders) {
        // A new entry's folder is named by its key; nothing else is removed.
        const auto key = platform::core::Guid::TryParse(folder);
        // Parsing alone might accept other spellings of a key. Printing it back and comparing
        // admits only the exact form that ToString gives, which also rules out an empty name.
        if (key && key->ToString() == folder) DeleteDocumentFolder(folder);
    }
}

// Not a coroutine itself: the checks run during the call, and the facade and the key are copied
// into a free one, so the returned task does not touch this view model. Editing, a stored entry or
// no listed document each end it with nothing to do.
Task<> MaintenanceEditViewModel::DiscardUnsavedDocumentsAsync() {
    // Every document added here was listed by the reload after its import.
    if (EditorMode() != 0 || stored_ || documentKeys_.empty()) return Task<>::CompletedTask();
    // Cleared before the work starts, so that a second call finds no keys and does not discard
    // again.
    documentKeys_.clear();
    return DiscardUnlinkedDocumentsAsync(documentFacade_, Model()->Id());
}

std::string MaintenanceEditViewModel::CostText() const { return cost_.Text(Model()->Cost()); }
std::string MaintenanceEditViewModel::CostMessage() const { return cost_.Problem(); }
// The errors for the chosen vehicle and shop are looked up under VehicleText and ShopText, not
// under the id properties. Renaming those in the model would leave the messages empty without a
// compile error.
std::string MaintenanceEditViewModel::VehicleMessage() const { return FieldMessage("VehicleText"); }
std::string MaintenanceEditViewModel::ShopMessage() const { return FieldMessage("ShopText"); }
std::string MaintenanceEditViewModel::NameMessage() const { return FieldMessage("Name"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(MaintenanceEditViewModel, VehicleAndShopEditor, KELO_MAINTENANCE_EDIT_MEMBERS)

} // namespace kelo
