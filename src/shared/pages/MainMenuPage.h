#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

#include <memory>

namespace platform::forms {
class ListView;
struct ItemTappedEventArgs;
} // namespace platform::forms

namespace kelo {

class MainMenuViewModel;

// The root of the menu tab: one row per record area without a tab of its
// own and the settings; a tapped row pushes the page its kind opens.
class MainMenuPage : public platform::forms::ContentPage {
public:
    MainMenuPage();
    ~MainMenuPage() override;

    const std::shared_ptr<MainMenuViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    // Rebuilds the entries, so that they show the language chosen meanwhile.
    void OnAppearing() override;

private:
    platform::async::Task<> OnEntryTapped(platform::forms::ItemTappedEventArgs args);

    std::shared_ptr<MainMenuViewModel> viewModel_;
    std::shared_ptr<platform::forms::ListView> menuListView_;
};

} // namespace kelo
