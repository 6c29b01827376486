#pragma once

#include "platform/async/Task.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/RecordT01Facade.h"

#include <memory>

namespace kelo {

class RecordT01ListViewModel;
class RecordT01Model;

// The archived messages, shown modally: each row can be restored to the
// current messages or deleted; the toolbar item closes the page.
class RecordT01ModalListPage : public platform::forms::ContentPage {
public:
    RecordT01ModalListPage();
    ~RecordT01ModalListPage() override;

    const std::shared_ptr<RecordT01ListViewModel>& ViewModel() const noexcept { return viewModel_; }

    // The rows' operations; each reports its own failure to the owner, and
    // does nothing once the page has no view model.
    platform::async::Task<> DeleteItemAsync(std::shared_ptr<RecordT01Model> item);
    platform::async::Task<> RestoreItemAsync(std::shared_ptr<RecordT01Model> item);

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> CloseAsync();

    RecordT01Facade facade_;
    std::shared_ptr<RecordT01ListViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> cancelToolbarItem_;
};

} // namespace kelo
