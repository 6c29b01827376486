#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

#include <memory>

namespace platform::forms {
class Label;
class ListView;
class StackLayout;
} // namespace platform::forms

namespace kelo {

class SettingsMenuViewModel;

// The settings: a general group and the cloud group, each a list as high as
// its rows so that the page scrolls as one, and a footer. A tapped entry
// opens its page (some as sheets) or runs the platform's action.
class SettingsMenuPage : public platform::forms::ContentPage {
public:
    static constexpr int RowHeight = 50;
    // The header of the cloud group; the same in every language.
    static constexpr const char* CloudHeaderText = "CLOUD";

    SettingsMenuPage();
    ~SettingsMenuPage() override;

    const std::shared_ptr<SettingsMenuViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ListView>& GeneralListView() const noexcept { return generalListView_; }
    const std::shared_ptr<platform::forms::ListView>& CloudListView() const noexcept { return cloudListView_; }
    const std::shared_ptr<platform::forms::Label>& FooterLabel() const noexcept { return footerLabel_; }

protected:
    // Refreshes the cloud switch shown on its entry.
    void OnAppearing() override;

private:
    platform::async::Task<> OnGeneralEntryTapped();
    platform::async::Task<> OnCloudEntryTapped();
    platform::async::Task<> PresentAsSheetAsync(std::shared_ptr<platform::forms::Page> page);

    std::shared_ptr<SettingsMenuViewModel> viewModel_;
    std::shared_ptr<platform::forms::StackLayout> contentStack_;
    std::shared_ptr<platform::forms::ListView> generalListView_;
    std::shared_ptr<platform::forms::ListView> cloudListView_;
    std::shared_ptr<platform::forms::Label> footerLabel_;
};

} // namespace kelo
