#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class ListPageScaffold;
class MaintenanceListView;
class MaintenanceListViewModel;

// The maintenance tab: the chosen vehicle's maintenance log by year under the
// summary header (the vehicle row opens the vehicle chooser, the segments
// choose the year). The toolbar's add opens an empty form; the list's
// renderer opens a tapped entry and gives each row its menu. Each appearance
// reloads, so the list follows the form and the chooser; the list slides
// into place when the page first shows.
class MaintenanceListPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(MaintenanceListPage, platform::forms::ContentPage)

    MaintenanceListPage();
    ~MaintenanceListPage() override;

    const std::shared_ptr<MaintenanceListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<MaintenanceListView>& RecordsList() const noexcept { return recordsList_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> ReloadAsync();
    platform::async::Task<> AddAsync();

    std::shared_ptr<MaintenanceListViewModel> viewModel_;
    std::shared_ptr<MaintenanceListView> recordsList_;
    std::unique_ptr<ListPageScaffold> scaffold_;
};

} // namespace kelo
