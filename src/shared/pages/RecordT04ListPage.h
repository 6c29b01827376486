#pragma once

#include "shared/pages/RecordListPage.h"

#include <memory>

namespace kelo {

class RecordT04ListViewModel;

// The list of the owner's providers, opened from the main menu. The add
// item and a tapped row open the provider form in a sheet; each row offers
// delete and a call of the provider's number. Every showing reloads the rows.
class RecordT04ListPage : public RecordListPage {
public:
    RecordT04ListPage();
    ~RecordT04ListPage() override;

    const std::shared_ptr<RecordT04ListViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    // The rows' template needs the view model before the page is built.
    explicit RecordT04ListPage(std::shared_ptr<RecordT04ListViewModel> viewModel);

    std::shared_ptr<RecordT04ListViewModel> viewModel_;
};

} // namespace kelo
