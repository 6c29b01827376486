#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/ui/AmountInput.h"
#include "shared/viewmodels/DescriptionViewModel.h"
#include "shared/viewmodels/MaintenancePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehicleAndShopEditor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

#define KELO_MAINTENANCE_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, NotesText)                                               \
    READONLY(bool, IsLoaded)                                                                       \
    READONLY(bool, HasDocuments)                                                                   \
    COMPUTED(std::string, CostText)                                                                \
    DERIVED(std::string, CostMessage)                                                              \
    DERIVED(std::string, VehicleMessage)                                                           \
    DERIVED(std::string, ShopMessage)                                                              \
    DERIVED(std::string, NameMessage)

class IMaintenanceFacade;
class IShopFacade;
class ISupportingDocumentFacade;
class IVehicleFacade;
struct Maintenance;

// The form of one maintenance entry: its vehicle and shop (chosen in their
// choosers while the entry is new, fixed once it is stored), two dates, the
// work done, the mileage, the notes (edited on the description page), the
// documents (their own list) and the cost, which is stored as the entry's own
// expense of the maintenance kind, so that the expense lists and statistics
// count it.
//
// The cost is typed as text (CostText) in the owner's culture, as the expense
// form's amount; text that is no amount is refused next to the field
// (CostMessage) and nothing is saved. An empty field is a cost of 0.
//
// A new entry's documents are stored under its key before the entry itself;
// the add links them. When the owner leaves a new entry without storing it,
// DiscardUnsavedDocumentsAsync removes them, rows and files.
//
// Made with make_shared: the choosers, the description page and the document
// list hold it.
class MaintenanceEditViewModel final : public VehicleAndShopEditor<MaintenanceEditViewModel, MaintenanceModel>,
                                       public IDescriptionHost,
                                       public ISupportingDocumentHost,
                                       public std::enable_shared_from_this<MaintenanceEditViewModel> {
public:
    // Mode 0 adds (a passed model is not taken); any other mode edits the
    // model in place.
    MaintenanceEditViewModel(platform::forms::INavigation& navigation,
                             std::shared_ptr<IMaintenanceFacade> maintenanceFacade,
                             std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IShopFacade> shopFacade,
                             std::shared_ptr<ISupportingDocumentFacade> documentFacade, std::uint8_t editorMode,
                             std::shared_ptr<MaintenanceModel> model, MaintenancePageMakers pages = {});

    // NotesText: the working copy of the notes; the model takes it at the save.
    // IsLoaded: the choices are loaded (and, when editing, chosen).
    // CostText: the cost as the owner typed it, or the model's cost in the
    // current culture; CostMessage says why typed text is no amount.
    // The other messages are the failed rules of their fields.
    KELO_VIEW_MODEL(MaintenanceEditViewModel, VehicleAndShopEditor, KELO_MAINTENANCE_EDIT_MEMBERS)

    std::optional<std::string> Description() const override { return NotesText(); }
    void SetDescription(std::optional<std::string> value) override { SetNotesText(std::move(value)); }

    platform::core::Guid MaintenanceKey() const override { return Model()->Id(); }
    bool IsEntryStored() const override { return EditorMode() != 0; }
    std::vector<platform::core::Guid>& DocumentKeys() override { return documentKeys_; }
    void SetEntryHasDocuments(bool value) override;

    // Loads the choices and, when editing, chooses the entry's vehicle and
    // shop; then IsLoaded. A failure ends it with IsLoaded unchanged.
    platform::async::Task<> InitializeAsync();

    platform::async::Task<> ShowDescriptionAsync();
    platform::async::Task<> ShowSupportingDocumentsAsync();

    // Removes the documents stored for a new entry that was never stored:
    // their rows and their folder. Does nothing once the entry is stored.
    platform::async::Task<> DiscardUnsavedDocumentsAsync();

protected:
    void CopyFieldsIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    // The entry of the model and the choices, with its expense attached.
    std::shared_ptr<Maintenance> ToRecord(bool update) const;

    std::shared_ptr<IMaintenanceFacade> maintenanceFacade_;
    std::shared_ptr<ISupportingDocumentFacade> documentFacade_;
    MaintenancePageMakers pages_;
    std::vector<platform::core::Guid> documentKeys_;
    AmountField cost_;
    // Set once the new entry is stored: its documents are its own then.
    bool stored_ = false;
};

// At start-up: the documents of new entries still open when the program
// last stopped, stamped before the time, with their folders.
platform::async::Task<> DiscardDocumentsOfUnsavedEntriesAsync(std::shared_ptr<ISupportingDocumentFacade> facade,
                                                              platform::core::DateTime before);

} // namespace kelo
