#pragma once

#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/ui/MenuNavigationPages.h"
#include "shared/viewmodels/MaintenancePageMakers.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class ISupportingDocumentFacade;
class ISupportingDocumentHost;

// The documents of one maintenance entry: photos, PDFs and other files the
// owner attaches to it. Each file lies in the documents folder, in the
// subfolder named by the entry's key, under a stored name of its own, so
// that two picked files of the same name never replace each other; the row
// shows the picked name (Name). FolderName is the model's Text1, the stored
// name its Detail6, the extension its Detail7; ExtraText1 is the row's date
// and size text.
//
// While the entry is new its documents are stored without a maintenance key
// and each load hands their keys to the editor, whose add links them; once
// it is stored they are found by its key. A failed import or remove is told
// to the owner; a failed load shows its message in place of the rows. The
// document menu of the list's bar imports a document or scans one (a photo
// of the paper).
#define KELO_SUPPORTING_DOCUMENT_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(DocumentCollection, Documents)                                                              \
    READONLY(std::optional<std::string>, Message)                                                          \
    READONLY(bool, HasAnyDocument)

class SupportingDocumentListViewModel final : public ViewModelBase, public IDocumentMenuActions {
public:
    using ModelPtr = std::shared_ptr<SupportingDocumentModel>;
    using DocumentCollection = platform::core::RangeObservableCollection<ModelPtr>;

    SupportingDocumentListViewModel(std::shared_ptr<ISupportingDocumentHost> opener,
                                    std::shared_ptr<ISupportingDocumentFacade> facade,
                                    platform::forms::INavigation& navigation, MaintenancePageMakers pages = {});

    KELO_VIEW_MODEL(SupportingDocumentListViewModel, ViewModelBase, KELO_SUPPORTING_DOCUMENT_LIST_MEMBERS)

    const platform::core::Guid& MaintenanceKey() const { return maintenanceKey_; }

    platform::async::Task<> LoadDocumentsAsync();
    // One photo from the device's photos.
    platform::async::Task<> ImportPhotoAsync();
    // One document (a PDF, an office file, a picture) from the document picker.
    platform::async::Task<> ImportDocumentAsync() override;
    platform::async::Task<> ScanDocumentAsync() override { return ImportPhotoAsync(); }
    // One file of any kind the picker accepts.
    platform::async::Task<> ImportFileAsync();
    // Asks the owner, then deletes the row and its file.
    platform::async::Task<> RemoveDocumentAsync(ModelPtr document);
    platform::async::Task<> EditDocumentAsync(ModelPtr document);
    // Shows the file in the viewer, or tells the owner why it cannot.
    platform::async::Task<> ShowDocumentAsync(ModelPtr document);

    // The name the file is stored under: new for every import, with the
    // picked file's extension when it has a plain one.
    static std::string StoredFileName(const std::string& pickedName);
    // The name the viewer and its download give the file: the document's
    // own, with the stored file's extension when it lacks it.
    static std::string ShownFileName(const SupportingDocumentModel& document);

private:
    // A new document model of this entry's folder, linked to the entry once it is stored.
    ModelPtr NewDocument(std::string name, std::string storedName, std::string extension) const;
    platform::async::Task<> AddDocumentAsync(ModelPtr document);
    // Streams the picked file into folder under storedName, then removes the
    // platform's temporary copy; nothing when stored, else the text to tell.
    static platform::async::Task<std::optional<std::string>>
    StorePickedFileAsync(std::filesystem::path source, std::optional<std::filesystem::path> temporaryCopy,
                         std::string storedName, std::string folder);

    std::shared_ptr<ISupportingDocumentHost> opener_;
    std::shared_ptr<ISupportingDocumentFacade> facade_;
    platform::forms::INavigation& navigation_;
    MaintenancePageMakers pages_;
    platform::core::Guid maintenanceKey_;
};

} // namespace kelo
