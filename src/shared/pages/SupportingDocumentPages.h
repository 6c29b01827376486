#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class ISupportingDocumentHost;
class SupportingDocumentEditViewModel;
class SupportingDocumentListViewModel;
class SupportingDocumentModel;
class SupportingDocumentsListView;

// The documents of the maintenance entry open in the form, pushed over it.
// The bar's document item asks what to add (a photo, a document, another
// file); the list's renderer opens a tapped document in the viewer and gives
// each row its menu (rename, open, delete). Each appearance reloads.
class SupportingDocumentListPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(SupportingDocumentListPage, platform::forms::ContentPage)

    explicit SupportingDocumentListPage(std::shared_ptr<ISupportingDocumentHost> host);
    ~SupportingDocumentListPage() override;

    const std::shared_ptr<SupportingDocumentListViewModel>& ViewModel() const noexcept { return viewModel_; }

    // Asks which kind of file to add, then imports it.
    platform::async::Task<> AddDocumentAsync();

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<SupportingDocumentListViewModel> viewModel_;
    std::shared_ptr<SupportingDocumentsListView> documentList_;
    std::shared_ptr<platform::forms::StackLayout> busyPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
};

// The sheet that renames one document.
class SupportingDocumentEditPage : public platform::forms::ContentPage {
public:
    explicit SupportingDocumentEditPage(std::shared_ptr<SupportingDocumentModel> document);
    ~SupportingDocumentEditPage() override;

    const std::shared_ptr<SupportingDocumentEditViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<SupportingDocumentEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
