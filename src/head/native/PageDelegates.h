#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo::head {

// The search field of a page's navigation bar, as the browser last sent it.
class SearchController {
public:
    const std::optional<std::string>& Text() const noexcept { return text_; }
    void SetText(std::optional<std::string> text) { text_ = std::move(text); }

private:
    std::optional<std::string> text_;
};

// What the expense search reads and writes of the expense list's view model.
class IExpenseSearchViewModel {
public:
    virtual ~IExpenseSearchViewModel() = default;
    virtual void SetSearchText(std::optional<std::string> text) = 0;
    virtual void SetSearchFlagA(bool value) = 0;
    virtual void SetSearchFlagB(bool value) = 0;
    virtual void SetSearchFlagC(bool value) = 0;
    virtual void SetSearchFlagD(bool value) = 0;
    virtual bool ResultsHiddenFlag() const = 0;
    virtual int ResultCount() const = 0;
    virtual platform::async::Task<> ReloadAsync() = 0;
    virtual platform::async::Task<> SearchAsync() = 0;
};

// The expense page's search field: the order and values of the view
// model's search flags for each thing the person does in the field. The
// text is read from the controller each time. Without a view model the
// field does nothing.
class ExpenseSearchBarDelegate {
public:
    ExpenseSearchBarDelegate(std::shared_ptr<SearchController> searchController,
                             std::shared_ptr<IExpenseSearchViewModel> viewModel);

    // Editing may always begin.
    bool SearchBarShouldBeginEditing();
    // Each starts its step and returns at once; a failure is logged and shown.
    void TextDidChange();
    void SearchButtonClicked();
    void CancelButtonClicked();

    // The steps themselves.
    platform::async::Task<> TextChangedAsync();
    platform::async::Task<> SearchAsync();
    platform::async::Task<> CancelAsync();

private:
    std::string CurrentText() const;

    std::shared_ptr<SearchController> searchController_;
    std::shared_ptr<IExpenseSearchViewModel> viewModel_;
};

// The page whose left edge lies in a page's centre region: 0 while x is
// below width / 2, 1 from width / 2 up to 3 width / 2, and so on.
int PageIndexFor(double offsetX, double width);

// The media swipe page as its paging delegate sees it.
class ISwipePage {
public:
    virtual ~ISwipePage() = default;
    virtual void SetPageIndex(int index) = 0;
    // The kind of the media item now shown; throws when there is none.
    virtual int CurrentMediaKind() const = 0;
    virtual void SetActionItemEnabled(bool enabled) = 0;
    // Run when a swipe starts to glide; its result is not used.
    virtual void BeginPaging() = 0;
};

// Media of this kind (picked as a fixed file type) offer no action.
inline constexpr int kMediaKindWithoutAction = 3;

class CustomSwipeCollectionViewDelegate {
public:
    explicit CustomSwipeCollectionViewDelegate(ISwipePage& page) : page_(page) {}

    void ScrollViewWillBeginDecelerating() { page_.BeginPaging(); }
    // The page update after a swipe ended at offset x of a strip `width`
    // wide: a failure is handed to the notice dialog; what was set stays set.
    platform::async::Task<> ScrollViewDidEndDeceleratingAsync(double offsetX, double width);

private:
    ISwipePage& page_;
};

// Renderers that show a sheet learn here that the person dismissed it.
class SheetPresenter {
public:
    virtual ~SheetPresenter() = default;
    bool IsDismissed = false;
};

class SheetDelegate {
public:
    virtual ~SheetDelegate() = default;
    explicit SheetDelegate(SheetPresenter& presenter) : presenter_(presenter) {}
    void PresentationControllerDidDismiss() { presenter_.IsDismissed = true; }

private:
    SheetPresenter& presenter_;
};

// The scheduled-service filter sheet's own dismissal delegate.
class ScheduledServiceFilterSheetDelegate final : public SheetDelegate {
public:
    using SheetDelegate::SheetDelegate;
};

// The filter entries of the scheduled-service filter sheet.
class IServiceFilterOwner {
public:
    virtual ~IServiceFilterOwner() = default;
    virtual std::vector<platform::forms::Value> Filters() const = 0;
    virtual platform::async::Task<> SelectFilterAsync(platform::forms::Value filter) = 0;
};

class ServiceFilterUICollectionViewDelegate {
public:
    explicit ServiceFilterUICollectionViewDelegate(std::shared_ptr<IServiceFilterOwner> owner);
    // Starts choosing the filter at the row; false past the entries.
    bool DidSelectItem(std::size_t row);

private:
    std::shared_ptr<IServiceFilterOwner> owner_;
};

} // namespace kelo::head
