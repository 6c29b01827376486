#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

#include <memory>

namespace platform::forms {
class ListView;
class Storyboard;
class ToolbarItem;
} // namespace platform::forms

namespace kelo {

class ThemeListViewModel;

// The themes, each a band in its own swatch colour with its name and, for
// the current one, a mark. Tapping another theme applies it to every open
// page and closes the sheet; the close item leaves the theme as it was.
class ThemeListPage : public platform::forms::ContentPage {
public:
    // Where the list starts before it slides into place.
    static constexpr double EntranceOffset = 150.0;

    ThemeListPage();
    ~ThemeListPage() override;

    const std::shared_ptr<ThemeListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ToolbarItem>& CloseToolbarItem() const noexcept { return closeToolbarItem_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> CloseAsync();
    platform::async::Task<> OnThemeTapped(platform::forms::Value item);

    std::shared_ptr<ThemeListViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> closeToolbarItem_;
    std::shared_ptr<platform::forms::ListView> themeListView_;
    std::shared_ptr<platform::forms::Storyboard> entrance_;
};

} // namespace kelo
