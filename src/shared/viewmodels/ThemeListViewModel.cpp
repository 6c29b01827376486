/*
 * Lists the themes with the current one first, and stores and applies the one the owner selects.
 * Loading turns records into rows and selects the flagged one. Choosing and applying share one
 * save path, which stores the selection, applies it and then updates the rows; choosing also
 * closes the page. SelectedTheme_ links the two halves: a load sets it and a save reads it.
 */
#include "shared/viewmodels/ThemeListViewModel.h"

#include "platform/core/Color.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IThemeFacade.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/services/IFeedbackService.h"
#include "shared/ui/DialogHelper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// A colour text that does not read as a colour shows as the default colour.
platform::core::Color ColourOf(const std::optional<std::string>& text) {
    // A missing text gives the default colour as well, so a row has all three colours set.
    if (!text) return {};
    return platform::core::Color::TryParse(*text).value_or(platform::core::Color{});
}

// The row's model with its three colour texts read as colours.
std::shared_ptr<ThemeModel> ListRowOf(const Theme& theme) {
    auto model = ToModel(theme, 0);
    model->SetColour1(ColourOf(theme.Text1));
    model->SetColour2(ColourOf(theme.Text2));
    model->SetColour3(ColourOf(theme.Text3));
    return model;
}

} // namespace

ThemeListViewModel::ThemeListViewModel(std::shared_ptr<IThemeFacade> facade, platform::forms::INavigation& navigation)
    : facade_(std::move(facade)), navigation_(navigation) {
    // The collection must exist from the start, since loading and marking use Themes_ without a
    // null check.
    SetThemes(std::make_shared<ThemeCollection>());
    // Feedback is optional: the lookup may find no service, so ChooseThemeAsync tests the pointer
    // before using it.
    feedback_ = platform::core::DependencyService::TryGet<IFeedbackService>();
}

const ViewModelBase::CommandPtr& ThemeListViewModel::ApplyCommand() {
    return LazyCommand(ApplyCommand_, [this] { return ApplyThemeAsync(); }, "applying a theme");
}

Task<> ThemeListViewModel::LoadThemesAsync() {
    BusyScope busy(*this);
    try {
        Themes_->Clear();
        auto reading = facade_->GetAllAsync();
        auto records = co_await reading;
        // Only the flag is compared, and the stable sort keeps the facade's order otherwise: A, B
        // (current), C becomes B, A, C.
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& first, const auto& second) { return first->Flag2 && !second->Flag2; });
        for (const auto& record : records) Themes_->Add(ListRowOf(*record));
        const auto current = std::find_if(Themes_->begin(), Themes_->end(), [](const auto& row) { return row->Flag2(); });
        // With no flagged row the selection is null, and a save then does nothing.
        SetSelectedTheme(current == Themes_->end() ? nullptr : *current);
    } catch (const std::exception& error) {
        // The list keeps the rows it has; the next appearance loads again.
        platform::core::Log::Warning(std::string("Theme list: the themes could not be loaded: ") + error.what());
    }
}

Task<> ThemeListViewModel::ChooseThemeAsync() {
    if (feedback_) feedback_->Notify();
    // A failed save has already been shown and does not throw from here, so the page closes in
    // either case.
    co_await SaveSelectedThemeAsync();
    auto closing = navigation_.PopModalAsync();
    co_await closing;
}

Task<> ThemeListViewModel::ApplyThemeAsync() { co_await SaveSelectedThemeAsync(); }

Task<> ThemeListViewModel::SaveSelectedThemeAsync() {
    BusyScope busy(*this);
    // The exception is carried out of the handler because co_await is not allowed inside a catch
    // block. The busy state lasts until the alert has been awaited.
    std::exception_ptr failure;
    try {
        co_await StoreAndApplyAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto alert = DialogHelper::ShowErrorAsync(DescribeFailure(failure));
        co_await alert;
    }
}

Task<> ThemeListViewModel::StoreAndApplyAsync() {
    if (!SelectedTheme_) co_return;
    // The order matters: the apply call takes no key and works from the selection stored just
    // before. The rows are marked last, so a failure in either call leaves their flags and order
    // as they were.
    auto storing = facade_->SelectAsync(SelectedTheme_->Id());
    co_await storing;
    auto applying = facade_->ApplySelectedThemeAsync();
    co_await applying;
    MarkSelectedTheme();
}

void ThemeListViewModel::MarkSelectedTheme() {
    // SelectedTheme_ must not be null here; the caller has checked it.
    const auto key = SelectedTheme_->Id();
    const auto found = std::find_if(Themes_->begin(), Themes_->end(), [&](const auto& row) { return row->Id() == key; });
    // A selection that is not among the rows leaves the order and flags untouched.
    if (found == Themes_->end()) return;
    const auto index = static_cast<std::size_t>(found - Themes_->begin());
    // This gives the order a fresh load would start with, without reading again: choosing C in A,
    // B, C gives C, A, B. The loop below then flags C and clears the row that was current before.
    if (index != 0) Themes_->Move(index, 0);
    for (const auto& row : *Themes_) row->SetFlag2(row->Id() == key);
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ThemeListViewModel, ViewModelBase, KELO_THEME_LIST_MEMBERS)

} // namespace kelo
