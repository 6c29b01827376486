#pragma once

#include "platform/async/Progress.h"
#include "platform/async/Task.h"
#include "platform/forms/Page.h"
#include "shared/ui/SmallRecords.h"

#include <memory>

namespace platform::forms {
class Button;
class Label;
class ProgressBar;
class StackLayout;
class TableSection;
class TableView;
class ActivityIndicator;
class ToolbarItem;
} // namespace platform::forms

namespace kelo {

class CloudSyncViewModel;
class CloudSyncActionsViewModel;
class OptionsTableViewModel;
class PageRegistry;

// The settings page that copies every synchronised kind between this device
// and the cloud: a start button beside a busy indicator, the switched-off
// message, a progress bar, the status line (the latest step) and the log of
// the run, a line per kind.
class CloudSyncPage : public platform::forms::ContentPage {
public:
    CloudSyncPage();
    ~CloudSyncPage() override;

    const std::shared_ptr<CloudSyncViewModel>& ViewModel() const noexcept { return viewModel_; }

    // Asks first; a yes runs the synchronisation.
    platform::async::Task<> OnStartClickedAsync();

protected:
    // Clears the status line and reads the switch again.
    void OnAppearing() override;

private:
    std::shared_ptr<CloudSyncViewModel> viewModel_;
    std::shared_ptr<platform::forms::Button> startButton_;
    std::shared_ptr<platform::forms::Label> statusLabel_;
    std::unique_ptr<platform::async::Progress<SmallRecord10>> progress_;
};

// The settings page of the cloud action: deleting the cloud copy, behind a
// destructive confirmation; a toolbar item explains it.
class CloudSyncActionsPage : public platform::forms::ContentPage {
public:
    CloudSyncActionsPage();
    ~CloudSyncActionsPage() override;

    const std::shared_ptr<CloudSyncActionsViewModel>& ViewModel() const noexcept { return viewModel_; }

    platform::async::Task<> OnActionClickedAsync();
    platform::async::Task<> ShowInfoAsync();

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<CloudSyncActionsViewModel> viewModel_;
    std::shared_ptr<platform::forms::Label> statusLabel_;
    std::unique_ptr<platform::async::Progress<SmallRecord10>> progress_;
};

// The sheet with the cloud switch. Done saves and closes; closing the sheet
// any other way saves nothing, and every appearing rebuilds the rows from
// what is stored. A failed save is shown and the sheet stays open.
class OptionsTablePage : public platform::forms::ContentPage {
public:
    OptionsTablePage();
    ~OptionsTablePage() override;

    const std::shared_ptr<OptionsTableViewModel>& ViewModel() const noexcept { return viewModel_; }

    platform::async::Task<> FillAsync();
    platform::async::Task<> SaveAsync();

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<OptionsTableViewModel> viewModel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::TableView> optionsTableView_;
    std::shared_ptr<platform::forms::TableSection> optionsSection_;
};

// The three pages at their settings entries.
void RegisterCloudSyncPages(PageRegistry& registry);

} // namespace kelo
