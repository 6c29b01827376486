/*
 * Tests navigation through stacks, modal pages and tabs by the order in which pages appear and
 * disappear. The traced pages of a test write to one log, and Take hands over the entries since
 * the last call, so each check covers just the steps before it. Navigation calls return tasks,
 * which Run drives on the main dispatcher. Other tests cover page lifetime, misuse, the back
 * button, and inherited contexts and resources.
 */
#include "FormsTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform::forms;
using platform::async::Task;
using platform::core::InvalidOperationException;
using Log = std::vector<std::string>;

// A page that writes "+name" when it appears and "-name" when it disappears.
class TracedPage : public ContentPage {
public:
    // The title is taken from name_, because name has already been moved from when the body runs.
    TracedPage(std::string name, Log& log) : name_(std::move(name)), log_(log) { SetTitle(name_); }

    bool HandlesBack = false;

protected:
    void OnAppearing() override { log_.push_back("+" + name_); }
    void OnDisappearing() override { log_.push_back("-" + name_); }
    // True means the page has dealt with the press itself, so no page is popped.
    bool OnBackButtonPressed() override { return HandlesBack; }

private:
    std::string name_;
    Log& log_;
};

class NavigationTest : public formstest::FormsTest {
protected:
    std::shared_ptr<TracedPage> MakePage(std::string name) { return std::make_shared<TracedPage>(std::move(name), log); }

    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }

    // Drives the dispatcher until the task is done and hands on its result. A failure inside the
    // task is thrown from here, which lets tests wrap Run in EXPECT_THROW. For a task without a
    // result T is void, and returning a void expression is allowed.
    template <class T>
    static T Run(Task<T> task) {
        return platform::async::Dispatcher::Main().RunUntilComplete(std::move(task));
    }

    Log log;
};

TEST_F(NavigationTest, PushPopAndPopToRootLetTheTopDisappearAndTheNewTopAppear) {
    auto root = MakePage("root");
    auto nav = std::make_shared<NavigationPage>(root);
    app->SetMainPage(nav);
    EXPECT_EQ(Take(), (Log{"+root"}));

    auto second = MakePage("second");
    auto third = MakePage("third");
    Run(root->Navigation().PushAsync(second));
    Run(second->Navigation().PushAsync(third, false));
    // The old top disappears before the new one appears. The second push passes false, which makes
    // no difference to the log.
    EXPECT_EQ(Take(), (Log{"-root", "+second", "-second", "+third"}));
    EXPECT_EQ(nav->CurrentPage(), third);
    EXPECT_EQ(third->Navigation().NavigationStack(), (std::vector<std::shared_ptr<Page>>{root, second, third}));
    EXPECT_EQ(third->Parent(), nav.get());

    // Coming back to the top after a pop makes the page appear again.
    EXPECT_EQ(Run(third->Navigation().PopAsync()), third);
    EXPECT_EQ(Take(), (Log{"-third", "+second"}));
    // A popped page belongs to no parent, which is what allows it to be pushed again below.
    EXPECT_EQ(third->Parent(), nullptr);

    Run(second->Navigation().PushAsync(third));
    Take();
    // Only the shown top disappears; the pages between it and the root were out of sight.
    Run(third->Navigation().PopToRootAsync());
    EXPECT_EQ(Take(), (Log{"-third", "+root"}));
    EXPECT_EQ(nav->Stack().size(), 1U);

    // Only the root is left: nothing to pop.
    EXPECT_EQ(Run(root->Navigation().PopAsync()), nullptr);
    Run(root->Navigation().PopToRootAsync());
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(root->IsShown());
}

TEST_F(NavigationTest, AStackThatIsNotShownChangesWithoutAppearing) {
    auto root = MakePage("root");
    // This page is not made the application's main page, so its stack can change while nothing in
    // it is on show.
    NavigationPage nav(root);
    Run(nav.PushAsync(MakePage("second")));
    Run(nav.PopAsync());
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(root->IsShown());
}

TEST_F(NavigationTest, ModalPagesCoverTheMainPageAndItAppearsAgainWhenTheyClose) {
    auto root = MakePage("root");
    app->SetMainPage(std::make_shared<NavigationPage>(root));
    Take();

    auto sheet = MakePage("sheet");
    auto dialog = MakePage("dialog");
    // The page is pushed through root's navigation but lands on the application's modal stack,
    // above the whole navigation page.
    Run(root->Navigation().PushModalAsync(sheet));
    Run(sheet->Navigation().PushModalAsync(dialog, false));
    EXPECT_EQ(Take(), (Log{"-root", "+sheet", "-sheet", "+dialog"}));
    // The stack lists the lowest modal page first and can be read from a covered page too.
    EXPECT_EQ(root->Navigation().ModalStack(), (std::vector<std::shared_ptr<Page>>{sheet, dialog}));
    EXPECT_EQ(app->TopPage(), dialog);

    // The pop returns the page it closed, from the top down.
    EXPECT_EQ(Run(dialog->Navigation().PopModalAsync()), dialog);
    EXPECT_EQ(Run(sheet->Navigation().PopModalAsync()), sheet);
    EXPECT_EQ(Take(), (Log{"-dialog", "+sheet", "-sheet", "+root"}));
    EXPECT_TRUE(app->ModalStack().empty());
}

TEST_F(NavigationTest, APageClosedByItsOwnButtonLivesUntilTheButtonsHandlerHasEnded) {
    auto root = MakePage("root");
    auto stack = std::make_shared<NavigationPage>(root);
    app->SetMainPage(stack);
    // The same click is tried on a modal page and on a page of the navigation stack, since either
    // way of closing could release the page too early.
    for (const bool modal : {true, false}) {
        auto page = MakePage("form");
        auto button = std::make_shared<Button>();
        page->SetContent(button);
        // A raw pointer on purpose: the page owns the button and the button its command, so a
        // shared pointer in the command would close a cycle and the page would never be freed.
        Page* const shown = page.get();
        button->SetCommand(std::make_shared<Command<>>([shown, modal] {
            if (modal) (void)shown->Navigation().PopModalAsync();
            else (void)shown->Navigation().PopAsync();
        }));
        bool clickedAfterClosing = false;
        // Runs within the same click in which the command closes the page, and proves that the
        // button is still there to call its handlers.
        button->Clicked.Add([&clickedAfterClosing](Button&) { clickedAfterClosing = true; });
        if (modal) (void)root->Navigation().PushModalAsync(page);
        else (void)root->Navigation().PushAsync(page);
        const std::weak_ptr<Page> watched = page;
        Button* const pressed = button.get();
        // Drops the test's own references, so that only the navigation keeps the page and its
        // button alive. The raw and weak pointers taken above do not extend their lives.
        page.reset();
        button.reset();

        pressed->SendClicked();
        EXPECT_TRUE(clickedAfterClosing) << "the button outlived its own click";
        // The page is closed but not yet destroyed; the last reference goes when the dispatcher
        // runs its queue below.
        EXPECT_FALSE(watched.expired());
        platform::async::Dispatcher::Main().RunUntilIdle();
        EXPECT_TRUE(watched.expired()) << "and then the page went";
    }
}

TEST_F(NavigationTest, AModalPageIsShownOverTheWholeTabbedPageAndTabSwitchesFollowTheShownTab) {
    auto first = MakePage("first");
    auto second = MakePage("second");
    auto tabs = std::make_shared<TabbedPage>();
    auto firstTab = std::make_shared<NavigationPage>(first);
    auto secondTab = std::make_shared<NavigationPage>(second);
    // The first tab added becomes the current one without being chosen.
    tabs->Children().Add(firstTab);
    tabs->Children().Add(secondTab);
    int changes = 0;
    tabs->CurrentPageChanged.Add([&](TabbedPage&) { ++changes; });
    app->SetMainPage(tabs);
    // The page inside the first tab appears with it. The tabbed and navigation pages are not
    // traced and leave no entry.
    EXPECT_EQ(Take(), (Log{"+first"}));
    EXPECT_EQ(tabs->CurrentPage(), firstTab);

    tabs->SetCurrentPage(secondTab);
    EXPECT_EQ(Take(), (Log{"-first", "+second"}));
    // The handler was added after the tabs, so only the switch to the second tab is counted.
    EXPECT_EQ(changes, 1);

    // From inside a tab's stack, the modal page still covers everything.
    auto sheet = MakePage("sheet");
    Run(second->Navigation().PushModalAsync(sheet));
    EXPECT_EQ(Take(), (Log{"-second", "+sheet"}));
    EXPECT_FALSE(tabs->IsShown());
    EXPECT_EQ(app->TopPage(), sheet);

    // A tab changed under the modal page: nothing appears until it closes.
    tabs->SetCurrentPage(firstTab);
    EXPECT_TRUE(Take().empty());
    Run(sheet->Navigation().PopModalAsync());
    // The page that appears belongs to the tab chosen meanwhile, not to the one the modal page had
    // covered.
    EXPECT_EQ(Take(), (Log{"-sheet", "+first"}));

    // Only a page among the children can be made current.
    EXPECT_THROW(tabs->SetCurrentPage(MakePage("stranger")), platform::core::ArgumentException);
}

TEST_F(NavigationTest, RemovingTheCurrentTabMakesItsNeighbourCurrent) {
    auto tabs = std::make_shared<TabbedPage>();
    auto a = MakePage("a");
    auto b = MakePage("b");
    tabs->Children().Add(a);
    tabs->Children().Add(b);
    app->SetMainPage(tabs);
    Take();
    // The removed tab was the current one, so the next one takes its place and appears at once.
    // After the last removal there is no current page.
    EXPECT_TRUE(tabs->Children().Remove(*a));
    EXPECT_EQ(tabs->CurrentPage(), b);
    EXPECT_EQ(Take(), (Log{"-a", "+b"}));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(tabs->Children().Remove(*b));
    EXPECT_EQ(tabs->CurrentPage(), nullptr);
}

TEST_F(NavigationTest, APageThatShowsAModalPageOnAppearingEndsCovered) {
    auto root = MakePage("root");
    auto nav = std::make_shared<NavigationPage>(root);
    auto welcome = MakePage("welcome");
    bool welcomed = false;
    nav->Appearing.Add([&](Page&) {
        // The flag is set before the push, so when closing the modal page makes nav appear again,
        // the handler does not open another.
        if (!std::exchange(welcomed, true)) Run(nav->Navigation().PushModalAsync(welcome));
    });
    app->SetMainPage(nav);
    // The modal page covers nav while nav is still appearing, so root is not reached and leaves
    // neither "+root" nor "-root". It appears for the first time once the modal page closes.
    EXPECT_EQ(Take(), (Log{"+welcome"}));
    EXPECT_FALSE(nav->IsShown());
    EXPECT_FALSE(root->IsShown());

    Run(welcome->Navigation().PopModalAsync());
    EXPECT_EQ(Take(), (Log{"-welcome", "+root"}));
}

TEST_F(NavigationTest, ReplacingTheMainPageClosesModalPagesAndShowsTheNewPage) {
    auto first = MakePage("first");
    app->SetMainPage(first);
    auto sheet = MakePage("sheet");
    Run(first->Navigation().PushModalAsync(sheet));
    Take();

    auto next = MakePage("next");
    app->SetMainPage(next);
    // No "-first" is logged here, because that page had already disappeared under the modal page.
    EXPECT_EQ(Take(), (Log{"-sheet", "+next"}));
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(sheet->Parent(), nullptr);
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(next->Parent(), app.get());
}

TEST_F(NavigationTest, MisuseFailsThroughTheTask) {
    auto lonely = MakePage("lonely");
    app->SetMainPage(lonely);
    // Push needs a navigation page; the failure arrives when awaited.
    auto push = lonely->Navigation().PushAsync(MakePage("x"));
    // The call that made the task did not throw; the exception comes out only when Run completes
    // it.
    EXPECT_THROW(Run(std::move(push)), InvalidOperationException);
    EXPECT_THROW(Run(lonely->Navigation().PopAsync()), InvalidOperationException);
    // No modal page is open, and unlike a pop at the root of a navigation stack this is an error.
    EXPECT_THROW(Run(lonely->Navigation().PopModalAsync()), InvalidOperationException);
    EXPECT_TRUE(lonely->Navigation().NavigationStack().empty());

    // A page lives in one place at a time.
    auto root = MakePage("root");
    auto nav = std::make_shared<NavigationPage>(root);
    // The navigation page already holds root, so it can neither be shown modally nor be pushed a
    // second time.
    EXPECT_THROW(Run(lonely->Navigation().PushModalAsync(root)), InvalidOperationException);
    EXPECT_THROW(Run(nav->PushAsync(root)), InvalidOperationException);
    EXPECT_THROW(Run(nav->PushAsync(nullptr)), platform::core::ArgumentNullException);

    // The modal stack belongs to the application, so without one the push fails, although root and
    // its navigation page still exist.
    app.reset();
    EXPECT_THROW(Run(root->Navigation().PushModalAsync(MakePage("y"))), InvalidOperationException);
}

TEST_F(NavigationTest, BackButtonAsksTheShownPageFirstThenPops) {
    auto root = MakePage("root");
    auto nav = std::make_shared<NavigationPage>(root);
    auto tabs = std::make_shared<TabbedPage>();
    tabs->Children().Add(nav);
    app->SetMainPage(tabs);
    auto detail = MakePage("detail");
    Run(nav->PushAsync(detail));

    detail->HandlesBack = true;
    // The press is sent to the outermost page and travels through the current tab and its stack to
    // the shown page, whose answer comes first.
    EXPECT_TRUE(tabs->SendBackButtonPressed());
    EXPECT_EQ(nav->CurrentPage(), detail);

    detail->HandlesBack = false;
    // The page declines this time, so the stack pops it, and that counts as handled.
    EXPECT_TRUE(tabs->SendBackButtonPressed());
    EXPECT_EQ(nav->CurrentPage(), root);
    // Only the root is left and it declines too, so false tells the caller that no page used the
    // press.
    EXPECT_FALSE(tabs->SendBackButtonPressed());
}

TEST_F(NavigationTest, PagesInheritTheBindingContextAndFindApplicationResources) {
    AppResources().Add("Greeting", Value(std::string("hello")));
    auto root = MakePage("root");
    auto nav = std::make_shared<NavigationPage>(root);
    // Set on the navigation page before the second page exists, so the pushed page can only get it
    // from its parent.
    nav->SetBindingContext(Value(std::string("context")));
    app->SetMainPage(nav);
    auto pushed = MakePage("pushed");
    Run(nav->PushAsync(pushed));
    EXPECT_EQ(pushed->BindingContext().As<std::string>(), "context");
    // The page has no such resource itself; the lookup goes up through its parents to the
    // application.
    EXPECT_EQ(pushed->FindResource("Greeting").As<std::string>(), "hello");
}

} // namespace
