#pragma once

#include "shared/pages/RecordListPage.h"

#include <memory>

namespace kelo {

class RecordT13ListViewModel;

// The list of the owner's contract periods, opened from the main menu. The
// add item and a tapped row open the period form in a sheet; each row
// offers delete. Every showing reloads the rows.
class RecordT13ListPage : public RecordListPage {
public:
    RecordT13ListPage();
    ~RecordT13ListPage() override;

    const std::shared_ptr<RecordT13ListViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    // The rows' template needs the view model before the page is built.
    explicit RecordT13ListPage(std::shared_ptr<RecordT13ListViewModel> viewModel);

    std::shared_ptr<RecordT13ListViewModel> viewModel_;
};

} // namespace kelo
