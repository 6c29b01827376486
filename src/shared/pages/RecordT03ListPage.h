#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/RecordT03Facade.h"

#include <memory>

namespace kelo {

class ListPageScaffold;
class RecordT03ListViewModel;

// The owner's contacts: one card a contact, with delete and call as row
// actions; the toolbar's add and a tap on a row open the editor in a sheet.
// The list is loaded each time the page shows, so it follows the editor.
class RecordT03ListPage : public platform::forms::ContentPage {
public:
    RecordT03ListPage();
    ~RecordT03ListPage() override;

    const std::shared_ptr<RecordT03ListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::StackLayout>& BusyPanel() const noexcept;
    const std::shared_ptr<platform::forms::Label>& MessageLabel() const noexcept;

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> AddAsync();
    platform::async::Task<> EditAsync(platform::forms::Value item);

    RecordT03Facade facade_;
    std::shared_ptr<RecordT03ListViewModel> viewModel_;
    std::shared_ptr<platform::forms::ListView> list_;
    std::unique_ptr<ListPageScaffold> scaffold_;
};

} // namespace kelo
