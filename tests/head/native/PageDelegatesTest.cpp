/*
 * Checks the delegates that turn search bar, paging and sheet events into calls on a view model, a
 * page or a presenter. The search tests put text in a controller, run one delegate step, drain the
 * main dispatcher and compare the order of calls a recording model wrote down. The paging tests
 * run the delegate's coroutine to its end and read back what a fake page was told.
 */
#include "head/native/PageDelegates.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kelo::head::ExpenseSearchBarDelegate;
using kelo::head::SearchController;
using platform::async::Task;

// Writes down, in order, every member the search touches.
class RecordingSearchModel final : public kelo::head::IExpenseSearchViewModel {
public:
    std::vector<std::string> log;
    bool hidden = false;
    int count = 1;

    // An absent text is logged as "none" and an empty one as "text=", so the log tells the two
    // apart.
    void SetSearchText(std::optional<std::string> text) override { log.push_back("text=" + text.value_or("none")); }
    void SetSearchFlagA(bool value) override { log.push_back(std::string("A=") + (value ? "1" : "0")); }
    void SetSearchFlagB(bool value) override { log.push_back(std::string("B=") + (value ? "1" : "0")); }
    void SetSearchFlagC(bool value) override { log.push_back(std::string("C=") + (value ? "1" : "0")); }
    void SetSearchFlagD(bool value) override { log.push_back(std::string("D=") + (value ? "1" : "0")); }
    // With text in the field, this flag decides B: the cases with hidden set expect B=0, those
    // without expect B=1.
    bool ResultsHiddenFlag() const override { return hidden; }
    int ResultCount() const override { return count; }
    Task<> ReloadAsync() override {
        log.push_back("reload");
        co_return;
    }
    Task<> SearchAsync() override {
        log.push_back("search");
        co_return;
    }
};

// The text, hidden and count fields are the state before the step, and expected is the whole log
// after it. A null step stands for beginning to edit, which returns a value and so does not fit
// the void member pointer.
struct SearchCase {
    const char* name;
    std::optional<std::string> text;
    bool hidden;
    int count;
    void (ExpenseSearchBarDelegate::*step)();
    std::vector<std::string> expected;
};

void BeginEditing(ExpenseSearchBarDelegate& delegate) { EXPECT_TRUE(delegate.SearchBarShouldBeginEditing()); }

TEST(ExpenseSearchTest, EachStepWritesTheFlagsInItsOrder) {
    using D = ExpenseSearchBarDelegate;
    // Order matters as much as content. A keystroke clears the model's text and reloads before it
    // writes flags; with 3 results it ends at D=0, while hidden with 0 results puts a search
    // before D=0. The search button, and cancel with text, pass the text on and search before the
    // flags. Cancel on an empty string sends an absent text and does not search.
    const std::vector<SearchCase> cases = {
        {"begin, empty field", std::nullopt, false, 1, nullptr, {"C=0", "A=1", "B=0"}},
        {"begin, with text", "oil", false, 1, nullptr, {"A=0", "B=1"}},
        {"keystroke, results", "oi", false, 3, &D::TextDidChange, {"text=none", "reload", "A=0", "B=1", "D=0"}},
        {"keystroke, no results", "oi", true, 0, &D::TextDidChange, {"text=none", "reload", "A=0", "B=0", "search", "D=0"}},
        {"search button", "oil", false, 2, &D::SearchButtonClicked, {"text=oil", "search", "A=0", "B=1"}},
        {"cancel with text searches", "oil", true, 2, &D::CancelButtonClicked, {"text=oil", "search", "A=0", "B=0"}},
        {"cancel, empty field", "", false, 2, &D::CancelButtonClicked, {"text=none", "C=0", "A=1", "B=0", "D=0"}},
    };
    for (const auto& c : cases) {
        // A new controller and model per case, so a log starts empty and no text carries over.
        auto controller = std::make_shared<SearchController>();
        controller->SetText(c.text);
        auto model = std::make_shared<RecordingSearchModel>();
        model->hidden = c.hidden;
        model->count = c.count;
        ExpenseSearchBarDelegate delegate(controller, model);
        if (c.step) (delegate.*c.step)();
        else BeginEditing(delegate);
        // The steps return void while reload and search are coroutines, so queued work has to
        // finish before the log is compared.
        platform::async::Dispatcher::Main().RunUntilIdle();
        EXPECT_EQ(model->log, c.expected) << c.name;
    }
}

TEST(ExpenseSearchTest, WithoutAViewModelTheFieldDoesNothing) {
    auto controller = std::make_shared<SearchController>();
    controller->SetText("oil");
    ExpenseSearchBarDelegate delegate(controller, nullptr);
    EXPECT_TRUE(delegate.SearchBarShouldBeginEditing());
    EXPECT_NO_THROW(delegate.TextDidChange());
    EXPECT_NO_THROW(delegate.CancelButtonClicked());
    // The two arguments differ: a null view model is accepted and makes the steps idle, a null
    // controller is refused at construction.
    EXPECT_THROW(ExpenseSearchBarDelegate(nullptr, nullptr), platform::core::ArgumentNullException);
}

TEST(PagingTest, TheLeftEdgeInAPagesCentreRegionNamesThePage) {
    // With a width of 390 the switch comes at half a page and the midpoint belongs to the next
    // one: 194 is page 0 and 195 page 1, 584 is page 1 and 585 (1.5 widths) page 2.
    const std::vector<std::pair<double, int>> cases = {{0, 0}, {194, 0}, {195, 1}, {390, 1}, {584, 1}, {585, 2}, {1170, 3}};
    for (const auto& [x, page] : cases) EXPECT_EQ(kelo::head::PageIndexFor(x, 390), page) << x;
}

// The swipe page as the paging delegate sees it.
class FakeSwipePage final : public kelo::head::ISwipePage {
public:
    std::optional<int> kind;
    // Starts at -1, which is no page, so an index of 0 has to come from the delegate.
    int index = -1;
    std::optional<bool> actionEnabled;

    void SetPageIndex(int value) override { index = value; }
    int CurrentMediaKind() const override {
        // Leaving kind empty is how a test makes the lookup fail in the middle of the delegate's
        // work.
        if (!kind) throw platform::core::InvalidOperationException("no media item");
        return *kind;
    }
    void SetActionItemEnabled(bool enabled) override { actionEnabled = enabled; }
    void BeginPaging() override {}
};

TEST(PagingTest, AFixedTypeMediaItemDisablesTheActionAndAFailureKeepsTheNewIndex) {
    FakeSwipePage page;
    kelo::head::CustomSwipeCollectionViewDelegate delegate(page);
    // Kind 3 disables the action item and kind 1 enables it again; offset 390 at width 390 is page
    // 1.
    page.kind = 3;
    platform::async::Dispatcher::Main().RunUntilComplete(delegate.ScrollViewDidEndDeceleratingAsync(390, 390));
    EXPECT_EQ(page.index, 1);
    EXPECT_EQ(page.actionEnabled, false);
    page.kind = 1;
    // Offset 780 is page 2, so the failing call at offset 0 further down has an index to change.
    platform::async::Dispatcher::Main().RunUntilComplete(delegate.ScrollViewDidEndDeceleratingAsync(780, 390));
    EXPECT_EQ(page.actionEnabled, true);

    // No current item: the index is set, the action item stays as it was,
    // and the failure goes to the notice dialog instead of escaping.
    page.kind.reset();
    EXPECT_NO_THROW(platform::async::Dispatcher::Main().RunUntilComplete(delegate.ScrollViewDidEndDeceleratingAsync(0, 390)));
    EXPECT_EQ(page.index, 0);
    EXPECT_EQ(page.actionEnabled, true);
}

TEST(SheetDelegateTest, DismissingASheetSetsTheFlag) {
    kelo::head::SheetPresenter presenter;
    kelo::head::SheetDelegate(presenter).PresentationControllerDidDismiss();
    EXPECT_TRUE(presenter.IsDismissed);
    kelo::head::SheetPresenter filter;
    kelo::head::ScheduledServiceFilterSheetDelegate(filter).PresentationControllerDidDismiss();
    EXPECT_TRUE(filter.IsDismissed);
}

} // namespace
