/*
 * Keeps the document list of one maintenance entry in step with the stored rows and their files.
 * An import picks a file, gets it into the folder named by the entry's key, adds a row that points
 * to it and reloads the list. Removal goes the other way, row before file. The host supplies the
 * key and whether the entry is stored, which decides how rows are linked and found; it also
 * receives the keys of documents waiting for a new entry. Failures are logged where they are
 * caught and told after the handler, by a dialog or the list's message.
 */
#include "shared/viewmodels/SupportingDocumentListViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/facades/ISupportingDocumentFacade.h"
#include "shared/services/IDocumentService.h"
#include "shared/services/IPhotoPickerService.h"
#include "shared/ui/ByteSizeFormatter.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/SelectionHosts.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;

namespace {

// Call this only from inside a catch block: it describes the exception being handled, and outside
// a handler there is none.
void LogFailure(const char* what) {
    platform::core::Log::Warning(std::string(what) + ": " + ViewModelBase::DescribeFailure(std::current_exception()));
}

// The row's second line: when the document was added, and its size when known.
void SetRowText(SupportingDocumentModel& document) {
    std::string text = document.SummaryText().value_or(std::string());
    // The separator goes in only between two texts: "3 May" with "2 MB" gives "3 May · 2 MB",
    // while a size alone stands without a leading dot.
    if (const auto& size = document.ExtraText2(); size && !size->empty()) text += text.empty() ? *size : " · " + *size;
    document.SetExtraText1(std::move(text));
}

} // namespace

SupportingDocumentListViewModel::SupportingDocumentListViewModel(std::shared_ptr<ISupportingDocumentHost> opener,
                                                                 std::shared_ptr<ISupportingDocumentFacade> facade,
                                                                 platform::forms::INavigation& navigation,
                                                                 MaintenancePageMakers pages)
    : opener_(std::move(opener)), facade_(std::move(facade)), navigation_(navigation), pages_(std::move(pages)) {
    if (!opener_) throw platform::core::ArgumentNullException("opener");
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    // The key is taken here as well as at each load, so an import that comes before the first load
    // already has its folder. The null check on opener_ must stay above this line.
    maintenanceKey_ = opener_->MaintenanceKey();
}

std::string SupportingDocumentListViewModel::StoredFileName(const std::string& pickedName) {
    std::string extension = std::filesystem::path(pickedName).extension().string();
    // Only a short plain extension is kept: the name must stay one plain file name.
    const bool plain = extension.size() > 1 && extension.size() <= 10 &&
                       std::all_of(extension.begin() + 1, extension.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
    return platform::core::Guid::NewGuid().ToString() + (plain ? extension : std::string());
}

std::string SupportingDocumentListViewModel::ShownFileName(const SupportingDocumentModel& document) {
    // As an example, the name "Invoice 3/4" with a stored name ending in ".pdf" becomes "Invoice
    // 3_4.pdf". The stored name itself is not changed, so the file can still be found by it.
    const std::string stored = document.Detail6().value_or(std::string());
    std::string name = document.Name().value_or(std::string());
    // One line of plain text: a download names a file, never a path.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || (c >= 0 && c < ' '); }, '_');
    // A name with nothing but spaces, dots and underscores says nothing, so the stored name is
    // shown. This runs after the replacement above, so "//" has become "__" and is caught too.
    if (name.find_first_not_of(" ._") == std::string::npos) return stored;
    // The stored name's extension comes first; Detail7 is asked only when that name has none, and
    // "pdf" and ".pdf" there both give ".pdf".
    std::string extension = std::filesystem::path(stored).extension().string();
    // Rows stored before the extension had one form may keep its dot.
    if (const auto kept = document.Detail7(); extension.empty() && kept && !kept->empty())
        extension = kept->front() == '.' ? *kept : "." + *kept;
    const auto lower = [](std::string text) {
        // The unsigned char parameter matters: std::tolower is undefined for the negative values a
        // plain char can hold in non-ASCII text.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    // Case is ignored, so "Scan.PDF" is left alone for a stored ".pdf", while "Scan.v2" becomes
    // "Scan.v2.pdf".
    if (!extension.empty() && lower(std::filesystem::path(name).extension().string()) != lower(extension)) name += extension;
    return name;
}

SupportingDocumentListViewModel::ModelPtr SupportingDocumentListViewModel::NewDocument(std::string name,
                                                                                       std::string storedName,
                                                                                       std::string extension) const {
    auto document = std::make_shared<SupportingDocumentModel>();
    document->SetName(std::move(name));
    // Text1 is set for stored and new entries alike: it names the file's folder, and it is what a
    // load searches by while the entry is new.
    document->SetText1(maintenanceKey_.ToString());
    document->SetDetail6(std::move(storedName));
    // One form for every import, as stored and synced: without the dot.
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    document->SetDetail7(std::move(extension));
    // A new entry has no stored record to refer to yet, so its documents go without this link.
    if (opener_->IsEntryStored()) document->SetMaintenanceId(maintenanceKey_);
    return document;
}

Task<> SupportingDocumentListViewModel::AddDocumentAsync(ModelPtr document) {
    // The facade's result is dropped; a failed add reaches the import as an exception.
    auto adding = facade_->AddAsync(std::move(document));
    (void)co_await adding;
}

Task<> SupportingDocumentListViewModel::LoadDocumentsAsync() {
    BusyScope busy(*this);
    SetMessage(std::nullopt);
    try {
        // The host is asked again at each load, so a changed key is followed here and used by
        // later imports.
        maintenanceKey_ = opener_->MaintenanceKey();
        auto& keys = opener_->DocumentKeys();
        // Emptied first, since the loop below appends: a second load would otherwise hand over the
        // same keys twice. For a stored entry the list stays empty, as its documents are already
        // linked.
        keys.clear();
        ISupportingDocumentFacade::ModelList found;
        if (!opener_->IsEntryStored()) {
            auto reading = facade_->GetByTextAsync(maintenanceKey_.ToString());
            found = co_await reading;
            for (const auto& document : found) keys.push_back(document->Id());
        } else {
            auto reading = facade_->GetByMaintenanceAsync(maintenanceKey_);
            found = co_await reading;
        }
        for (const auto& document : found) SetRowText(*document);
        // A load only raises this flag; it is lowered when RemoveDocumentAsync takes the last row.
        if (!found.empty()) opener_->SetEntryHasDocuments(true);
        // A load that finds nothing empties the list too: a document removed
        // elsewhere must not stay on show.
        Documents_.ReplaceRange(std::move(found));
        // Counted from the collection, because found has been moved from by now.
        SetHasAnyDocument(Documents_.Count() > 0);
        if (Documents_.Count() == 0) SetMessage(AppResources::EmptyListText());
    } catch (...) {
        LogFailure("The documents could not load");
        // Documents_ is not cleared here; the false flag and the message mark the failed load.
        SetHasAnyDocument(false);
        SetMessage(AppResources::OperationFailedText());
    }
}

Task<> SupportingDocumentListViewModel::ImportPhotoAsync() {
    SetMessage(std::nullopt);
    // C++ does not allow co_await inside a catch block, so the handler only sets this flag and the
    // dialog is shown after it. The other methods here that show a dialog on failure work the same
    // way.
    bool failed = false;
    try {
        auto picker = DependencyService::Get<IPhotoPickerService>();
        // The picker is given the folder names and stores the photo itself, which is why
        // StorePickedFileAsync has no part in this import.
        auto picking = picker->PickPhotosAsync(std::string(AppConstants::DataSubfolderName), maintenanceKey_.ToString(), 1);
        const auto photos = co_await picking;
        // Nothing picked counts as a cancel: no row, no reload and no error.
        if (!photos || photos->empty()) co_return;
        const auto& photo = photos->front();
        // The picker names the file itself, new for every photo; the row says
        // what it is, and its date line when it came.
        auto adding = AddDocumentAsync(NewDocument(AppResources::DocumentPhotoText(), photo.FileName, photo.Extension));
        co_await adding;
        auto loading = LoadDocumentsAsync();
        co_await loading;
        failed = std::any_of(photos->begin(), photos->end(), [](const PickedPhoto& p) { return p.Failed; });
    } catch (...) {
        LogFailure("A photo could not be attached");
        failed = true;
    }
    if (failed) {
        auto showing = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
        co_await showing;
    }
}

// The parameters are taken by value because a coroutine outlives the call expression: its frame
// keeps these copies across the suspension, where references to a caller's temporaries could
// dangle.
Task<std::optional<std::string>>
SupportingDocumentListViewModel::StorePickedFileAsync(std::filesystem::path source,
                                                      std::optional<std::filesystem::path> temporaryCopy,
                                                      std::string storedName, std::string folder) {
    bool saved = false;
    bool unreadable = false;
    {
        auto stream = std::make_shared<std::ifstream>(source, std::ios::binary);
        if (!*stream) {
            // No save is tried, but the temporary copy is still removed below.
            unreadable = true;
        } else {
            auto documents = DependencyService::Get<IDocumentService>();
            auto saving =
                documents->SaveDocumentStreamAsync(storedName, stream, AppPaths::GetDocumentsRoot().string(), folder);
            saved = co_await saving;
        }
    }
    if (temporaryCopy) {
        // With an error code the removal does not throw when the file system refuses, so a
        // leftover copy cannot turn a finished import into a failed one.
        std::error_code ignored;
        std::filesystem::remove(*temporaryCopy, ignored);
    }
    // The media files' import tells the same failure with the same text.
    if (unreadable) co_return AppResources::MediaFileReadFailedText();
    if (!saved) co_return AppResources::OperationFailedText();
    co_return std::nullopt;
}

Task<> SupportingDocumentListViewModel::ImportDocumentAsync() {
    std::optional<std::string> failure;
    try {
        auto documents = DependencyService::Get<IDocumentService>();
        auto picking = documents->PickDocumentAsync();
        auto picked = co_await picking;
        if (!picked || picked->Cancelled) co_return;
        const std::string stored = StoredFileName(picked->FileName);
        // The picker's display name is preferred for the row, and the file name stands in when it
        // is empty.
        auto document = NewDocument(picked->Name.empty() ? picked->FileName : picked->Name, stored, picked->Extension);
        std::error_code sizeError;
        // The size must be read before the storing below, which may delete the file at this path
        // when it is the temporary copy. An unreadable size is shown as zero bytes, and the import
        // goes on.
        const auto size = std::filesystem::file_size(picked->Path, sizeError);
        document->SetExtraText2(ByteSizeFormatter::FormatBytes(sizeError ? 0LL : static_cast<long long>(size)));
        auto storing = StorePickedFileAsync(picked->Path, picked->TemporaryCopyPath, stored, maintenanceKey_.ToString());
        failure = co_await storing;
        // The row is added only once its file is in place, so a failed copy leaves no row without
        // a file.
        if (!failure) {
            auto adding = AddDocumentAsync(document);
            co_await adding;
            auto loading = LoadDocumentsAsync();
            co_await loading;
        }
    } catch (...) {
        LogFailure("A document could not be attached");
        failure = AppResources::OperationFailedText();
    }
    if (failure) {
        auto showing = DialogHelper::ShowErrorAsync(*failure);
        co_await showing;
    }
}

Task<> SupportingDocumentListViewModel::ImportFileAsync() {
    SetMessage(std::nullopt);
    std::optional<std::string> failure;
    try {
        auto picker = DependencyService::Get<IPhotoPickerService>();
        auto picking = picker->PickFileAsync();
        const auto picked = co_await picking;
        if (!picked) co_return;
        const std::string stored = StoredFileName(picked->FileName);
        auto storing = StorePickedFileAsync(picked->Path, picked->TemporaryCopyPath, stored, maintenanceKey_.ToString());
        failure = co_await storing;
        if (!failure) {
            // The extension comes from the stored name, so one that StoredFileName turned down is
            // not recorded in the row either.
            auto document = NewDocument(picked->FileName, stored, std::filesystem::path(stored).extension().string());
            auto adding = AddDocumentAsync(std::move(document));
            co_await adding;
        }
        // Runs after a failed store too: the message was cleared at the start, and the load puts
        // the empty-list text back when there are no rows.
        auto loading = LoadDocumentsAsync();
        co_await loading;
    } catch (...) {
        LogFailure("A file could not be attached");
        failure = AppResources::OperationFailedText();
    }
    if (failure) {
        auto showing = DialogHelper::ShowErrorAsync(*failure);
        co_await showing;
    }
}

Task<> SupportingDocumentListViewModel::RemoveDocumentAsync(ModelPtr document) {
    SetMessage(std::nullopt);
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::DocumentDeleteQuestion());
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    // Busy starts only after the answer, so the list is not marked busy while the question is
    // open.
    BusyScope busy(*this);
    bool failed = false;
    try {
        auto deleting = facade_->DeleteAsync(document);
        (void)co_await deleting;
        Documents_.Remove(document);
        if (Documents_.Count() == 0) {
            opener_->SetEntryHasDocuments(false);
            SetHasAnyDocument(false);
            SetMessage(AppResources::EmptyListText());
        }
        // The row went first: a file left behind is only space, a row without its file a broken document.
        auto storage = DependencyService::Get<IFileStorageService>();
        // Text1 and Detail6 give the folder and file name used at import. If this throws, the
        // owner sees the error although the row is already gone.
        storage->DeleteFileIn(AppPaths::DocumentRootFolder(), document->Text1().value_or(std::string()),
                              document->Detail6().value_or(std::string()));
    } catch (...) {
        LogFailure("A document could not be deleted");
        failed = true;
    }
    if (failed) {
        auto showing = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
        co_await showing;
    }
}

Task<> SupportingDocumentListViewModel::EditDocumentAsync(ModelPtr document) {
    // The page makers may be left out at construction; without an editor maker, editing does
    // nothing.
    if (!pages_.DocumentEditor) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(pages_.DocumentEditor(std::move(document)), 4, 3);
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> SupportingDocumentListViewModel::ShowDocumentAsync(ModelPtr document) {
    bool failed = false;
    try {
        auto documents = DependencyService::Get<IDocumentService>();
        // The file is located by folder and stored name; the last argument is only the name it is
        // shown under.
        auto opening = documents->OpenDocumentAsync(AppPaths::GetDocumentsRoot().string(),
                                                    document->Text1().value_or(std::string()),
                                                    document->Detail6().value_or(std::string()), ShownFileName(*document));
        co_await opening;
    } catch (...) {
        LogFailure("A document could not be shown");
        failed = true;
    }
    if (failed) {
        auto showing = DialogHelper::ShowErrorAsync(AppResources::DocumentNotShownText());
        co_await showing;
    }
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(SupportingDocumentListViewModel, ViewModelBase, KELO_SUPPORTING_DOCUMENT_LIST_MEMBERS)

} // namespace kelo
