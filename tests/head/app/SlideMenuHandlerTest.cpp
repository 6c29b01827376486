#include "head/app/SlideMenuHandler.h"

#include "platform/async/Dispatcher.h"
#include "head/app/MainThreadHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using kelo::MenuContainerPage;
using kelo::MenuDragHelper;
using kelo::MenuRect;
using kelo::MenuView;
using kelo::PopupView;
using kelo::head::ISlideMenuRenderer;
using kelo::head::SlideMenuHandler;
using platform::core::Color;

class FakeRenderer final : public ISlideMenuRenderer {};

// A phone's portrait screen for every test, whatever the one before left.
class SlideMenuHandlerTest : public ::testing::Test {
protected:
    SlideMenuHandlerTest() {
        SlideMenuHandler::MainScreenWidth = 390;
        SlideMenuHandler::MainScreenHeight = 844;
    }

    std::shared_ptr<MenuContainerPage> PageWithMenu(Color backdrop = Color(0, 0, 0, 0.5)) {
        auto page = std::make_shared<MenuContainerPage>();
        auto menu = std::make_shared<MenuView>();
        menu->BackdropColor = backdrop;
        page->SetMenu(menu);
        return page;
    }

    std::shared_ptr<PopupView> AddPopup(MenuContainerPage& page, const std::string& name, double left, double top,
                                        double width = 0, double height = 0) {
        auto popup = std::make_shared<PopupView>();
        popup->LeftMargin = left;
        popup->TopMargin = top;
        popup->RequestedWidth = width;
        popup->RequestedHeight = height;
        page.AddPopup(name, popup);
        return popup;
    }

    FakeRenderer renderer;
};

TEST_F(SlideMenuHandlerTest, FillsTheRenderersCallbacks) {
    SlideMenuHandler handler(renderer);
    EXPECT_TRUE(renderer.ViewDidAppearCallback);
    EXPECT_TRUE(renderer.ElementChangedCallback);
    EXPECT_TRUE(renderer.ViewDidLayoutSubviewsCallback);
    EXPECT_TRUE(renderer.ViewDidDisappearCallback);
    EXPECT_TRUE(renderer.ViewWillTransitionToSizeCallback);
}

TEST_F(SlideMenuHandlerTest, RotationSetsTheScreenFromTheTargetSize) {
    struct Case {
        double width, height, screenWidth, screenHeight;
    };
    for (const Case& c : {Case{844, 390, 844, 390}, Case{700, 390, 700, 390}, Case{390, 844, 390, 844},
                          Case{320, 844, 320, 844}}) {
        SlideMenuHandler handler(renderer);
        handler.ViewWillTransitionToSize(c.width, c.height);
        EXPECT_EQ(SlideMenuHandler::ScreenWidth, c.screenWidth) << c.width << "x" << c.height;
        EXPECT_EQ(SlideMenuHandler::ScreenHeight, c.screenHeight) << c.width << "x" << c.height;
    }
}

TEST_F(SlideMenuHandlerTest, PopupsAreLaidOutFromMarginsAndRequestedSizes) {
    struct Case {
        double left, top, width, height;
        MenuRect expected;
    };
    for (const Case& c : {Case{20, 0, 0, 0, {20, 0, 370, 844}}, Case{20, 100, 0, 300, {20, 100, 370, 400}},
                          Case{10, 50, 200, 0, {10, 50, 210, 794}}}) {
        auto page = std::make_shared<MenuContainerPage>();
        AddPopup(*page, "only", c.left, c.top, c.width, c.height);
        SlideMenuHandler handler(renderer);
        handler.OnElementChanged(page.get());
        page->ShowPopup("only");
        EXPECT_EQ(handler.PopupFrame(), c.expected) << c.left << "," << c.top;
        EXPECT_EQ(handler.CurrentPopup(), page->Popups().at("only").get());
    }
}

TEST_F(SlideMenuHandlerTest, OnePopupAtATimeAndAnUnnamedRequestOnlyWithOnePopup) {
    auto page = std::make_shared<MenuContainerPage>();
    auto first = AddPopup(*page, "first", 20, 20);
    SlideMenuHandler handler(renderer);
    handler.OnElementChanged(page.get());

    page->ShowPopup("");
    EXPECT_EQ(handler.CurrentPopupName(), "first");
    EXPECT_TRUE(first->IsShowing);
    ASSERT_TRUE(handler.Backdrop());

    // While it is up, no request does anything, the same popup's included.
    page->ShowPopup("first");
    page->ShowPopup("unknown");
    EXPECT_EQ(handler.CurrentPopupName(), "first");

    // Closed by itself, the next request is carried out.
    first->Hide();
    EXPECT_FALSE(first->IsShowing);
    EXPECT_EQ(handler.CurrentPopup(), nullptr);
    EXPECT_FALSE(handler.Backdrop());

    auto second = AddPopup(*page, "second", 0, 0);
    page->ShowPopup("");
    EXPECT_EQ(handler.CurrentPopup(), nullptr) << "no unnamed request with two popups";
    page->ShowPopup("second");
    EXPECT_EQ(handler.CurrentPopup(), second.get());

    // A tap on the backdrop closes it; a second tap after it has gone changes nothing.
    handler.RequestHidePopup();
    EXPECT_FALSE(second->IsShowing);
    handler.RequestHidePopup();
    EXPECT_EQ(handler.CurrentPopupName(), "");
}

TEST_F(SlideMenuHandlerTest, APopupWithAnEmptyRectangleIsNotShown) {
    auto page = std::make_shared<MenuContainerPage>();
    auto popup = AddPopup(*page, "wide", 200, 0);  // 390 - 2 x 200 < 0
    SlideMenuHandler handler(renderer);
    handler.OnElementChanged(page.get());
    page->ShowPopup("wide");
    EXPECT_EQ(handler.CurrentPopup(), nullptr);
    EXPECT_FALSE(popup->IsShowing);
    EXPECT_FALSE(handler.Backdrop());
}

TEST_F(SlideMenuHandlerTest, TheBackdropIsTheDragAlphaTimesTheColoursAlpha) {
    auto page = PageWithMenu(Color(0.1, 0.2, 0.3, 0.5));
    SlideMenuHandler handler(renderer);
    handler.OnElementChanged(page.get());
    handler.ViewDidAppear();
    ASSERT_TRUE(handler.DragHelper());
    EXPECT_TRUE(handler.MenuOnScreen());
    const double width = handler.DragHelper()->MenuWidth();
    EXPECT_DOUBLE_EQ(width, 390 * 0.8);
    EXPECT_EQ(handler.MenuFrame(), (MenuRect{-width, 0, 0, 844}));
    EXPECT_FALSE(handler.Backdrop());

    // Dragged 60 % open from the hidden place.
    handler.HandleMenuPan(1, 0, 300, 1);
    handler.HandleMenuPan(2, 0.6 * width, 300, 1);
    ASSERT_TRUE(handler.Backdrop());
    EXPECT_NEAR(handler.Backdrop()->A(), 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(handler.Backdrop()->R(), 0.1);
    EXPECT_NEAR(handler.MenuFrame().Left, -0.4 * width, 1e-9);

    // A move with two fingers is ignored; the end leaves it shown.
    handler.HandleMenuPan(2, 0, 300, 2);
    EXPECT_NEAR(handler.MenuFrame().Left, -0.4 * width, 1e-9);
    handler.HandleMenuPan(3, 0, 300, 1);
    EXPECT_TRUE(handler.DragHelper()->IsShown());
    EXPECT_EQ(handler.MenuFrame(), (MenuRect{0, 0, width, 844}));
    EXPECT_NEAR(handler.Backdrop()->A(), 0.5, 1e-9);

    // Shown again while the backdrop is there: the one backdrop is recoloured.
    page->ShowMenu();
    EXPECT_NEAR(handler.Backdrop()->A(), 0.5, 1e-9);

    // A tap on the backdrop runs the page's hide action.
    handler.RequestHideMenu();
    EXPECT_FALSE(handler.DragHelper()->IsShown());
    EXPECT_FALSE(handler.Backdrop());
}

TEST_F(SlideMenuHandlerTest, ADragDecidesByHowFarTheMenuIsOut) {
    struct Case {
        bool startShown;
        double dx;
        bool shown;
    };
    // Menu width 312: half is 156.
    for (const Case& c : {Case{false, 150, false}, Case{false, 160, true}, Case{false, 900, true},
                          Case{true, -150, true}, Case{true, -160, false}, Case{true, 50, true}}) {
        MenuView view;
        MenuDragHelper helper(view, 1);
        helper.UpdateScreen(view, 390, 844);
        helper.LayoutMenu(c.startShown);
        helper.DragBegin(200, 10);
        helper.DragMove(200 + c.dx, 10);
        EXPECT_GE(helper.CurrentRect().Left, -312);
        EXPECT_LE(helper.CurrentRect().Left, 0);
        helper.DragEnd();
        EXPECT_EQ(helper.IsShown(), c.shown) << c.startShown << " " << c.dx;
    }
}

TEST_F(SlideMenuHandlerTest, ARotationKeepsTheMenuWhereItIsAndPopupsFollow) {
    auto page = PageWithMenu();
    AddPopup(*page, "p", 20, 20);
    SlideMenuHandler handler(renderer);
    handler.OnElementChanged(page.get());
    page->ShowMenu();
    page->ShowPopup("p");
    handler.ViewWillTransitionToSize(844, 390);
    EXPECT_EQ(handler.MenuFrame(), (MenuRect{0, 0, 844 * 0.8, 390}));
    EXPECT_EQ(handler.PopupFrame(), (MenuRect{20, 20, 824, 370}));
}

TEST_F(SlideMenuHandlerTest, LeavingTheScreenTakesTheMenuAndBackdropsAway) {
    auto page = PageWithMenu();
    SlideMenuHandler handler(renderer);
    handler.OnElementChanged(page.get());
    handler.ViewDidAppear();
    page->ShowMenu();
    ASSERT_TRUE(handler.Backdrop());
    handler.ViewDidDisappear();
    EXPECT_FALSE(handler.MenuOnScreen());
    EXPECT_FALSE(handler.Backdrop());
}

TEST_F(SlideMenuHandlerTest, AViewportReportReachesLiveHandlersThenBecomesTheScreen) {
    auto page = std::make_shared<MenuContainerPage>();
    AddPopup(*page, "p", 10, 10);
    {
        SlideMenuHandler handler(renderer);
        handler.OnElementChanged(page.get());
        page->ShowPopup("p");
        SlideMenuHandler::ReportViewport(844, 390);
        EXPECT_EQ(handler.PopupFrame(), (MenuRect{10, 10, 834, 380}));
        EXPECT_EQ(SlideMenuHandler::MainScreenWidth, 844);
    }
    // The page's actions outlive the handler and then do nothing.
    page->ShowPopup("p");
    page->HidePopup();
}

TEST(MainThreadHelperTest, RunsTheActionOnTheMainThreadsDispatcher) {
    platform::async::Dispatcher mainThread;
    int runs = 0;
    kelo::head::MainThreadHelper::RunOnMainThread(mainThread, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    mainThread.RunUntilIdle();
    EXPECT_EQ(runs, 1);
}

} // namespace
