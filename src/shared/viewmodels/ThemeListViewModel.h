#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_THEME_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<ThemeModel>, SelectedTheme)                                    \
    NOTIFYING(std::shared_ptr<ThemeCollection>, Themes)                                      \
    COMMAND(ApplyCommand)

class IFeedbackService;
class IThemeFacade;
class ThemeModel;

// The theme list: every stored theme as a ThemeModel (Colour1 the swatch,
// Colour2 the swatch's text, Colour3 the mark, Flag2 the current theme),
// and the owner's choice stored, applied to the whole program at once and
// marked.
class ThemeListViewModel : public ViewModelBase {
public:
    using ThemeCollection = platform::core::RangeObservableCollection<std::shared_ptr<ThemeModel>>;

    ThemeListViewModel(std::shared_ptr<IThemeFacade> facade, platform::forms::INavigation& navigation);

    // ApplyCommand applies SelectedTheme and leaves the page open.
    KELO_VIEW_MODEL(ThemeListViewModel, ViewModelBase, KELO_THEME_LIST_MEMBERS)

    // Fills Themes, the current theme first, and selects the current theme
    // (none when no theme is current). A failure is logged and keeps the rows
    // added before it.
    platform::async::Task<> LoadThemesAsync();
    // Applies SelectedTheme, then closes the page.
    platform::async::Task<> ChooseThemeAsync();
    platform::async::Task<> ApplyThemeAsync();

private:
    // Stores the choice, applies it and marks it; a failure is shown in the
    // error dialog and the operation then ends normally.
    platform::async::Task<> SaveSelectedThemeAsync();
    platform::async::Task<> StoreAndApplyAsync();
    // Moves the selected theme to the top and marks it as the only current one.
    void MarkSelectedTheme();

    std::shared_ptr<IThemeFacade> facade_;
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IFeedbackService> feedback_;
};

} // namespace kelo
