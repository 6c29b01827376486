#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class ShopListViewModel;
class ShopsListView;

// The list of the owner's shops, opened from the main menu. The add item
// pushes the shop editor; a tapped row and each row's menu (call, map,
// website, edit, delete) act through the view model, as the head draws them. The busy row and the view model's message lie
// over the list; every showing reloads the rows.
class ShopListPage : public platform::forms::ContentPage {
public:
    ShopListPage();
    ~ShopListPage() override;

    const std::shared_ptr<ShopListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<ShopsListView>& ShopsList() const noexcept { return shopsList_; }
    const std::shared_ptr<platform::forms::StackLayout>& BusyRow() const noexcept { return busyRow_; }
    const std::shared_ptr<platform::forms::Label>& NoticeLabel() const noexcept { return noticeLabel_; }

protected:
    void OnAppearing() override;

private:
    void PushEditor(std::shared_ptr<platform::forms::Page> editor);

    std::shared_ptr<ShopListViewModel> viewModel_;
    std::shared_ptr<ShopsListView> shopsList_;
    std::shared_ptr<platform::forms::StackLayout> busyRow_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> noticeLabel_;
};

} // namespace kelo
