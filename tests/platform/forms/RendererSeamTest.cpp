/*
 * Checks what a platform head relies on to draw elements: kinds, renderer lookup and child events.
 * Each element reports the nearest kind declared in its class chain, and the registry climbs from
 * that kind through its bases until it finds a renderer. Containers then raise ChildAdded and
 * ChildRemoved so that a head can follow the tree. ChildLog records those events together with the
 * state of the tree at that moment, so the tests also fix the order in which lists and parents are
 * updated.
 */
#include "FormsTestSupport.h"

#include "platform/core/ObservableCollection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/RendererRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace platform::forms;

// A page of the application: no kind of its own.
class SettingsPage : public ContentPage {};

// A control of the application that is a kind of its own.
class BorderlessEntry : public Entry {
public:
    // The second argument links this kind to its base, which is how IsA and the renderer lookup
    // get from here to InputView and beyond.
    KELO_ELEMENT_KIND(BorderlessEntry, Entry)
};

TEST(ElementKindTest, SubclassesReportTheNearestDeclaredKind) {
    SettingsPage page;
    BorderlessEntry borderless;
    Entry entry;
    EXPECT_EQ(page.Kind().Name(), "ContentPage");
    // Kinds are compared by address, so a class without its own declaration shares the very object
    // of its base.
    EXPECT_EQ(&page.Kind(), &ContentPage::StaticKind);
    EXPECT_EQ(borderless.Kind().Name(), "BorderlessEntry");
    EXPECT_TRUE(borderless.Kind().IsA(InputView::StaticKind));
    EXPECT_TRUE(borderless.Kind().IsA(Element::StaticKind));
    EXPECT_FALSE(entry.Kind().IsA(BorderlessEntry::StaticKind));
    EXPECT_FALSE(page.Kind().IsA(View::StaticKind));

    Element* element = &borderless;
    EXPECT_EQ(KindCast<InputView>(element), &borderless);
    EXPECT_EQ(KindCast<Label>(element), nullptr);
    // A null element passes through as null, so callers need no check before the cast.
    EXPECT_EQ(KindCast<Page>(static_cast<Element*>(nullptr)), nullptr);
}

TEST(RendererRegistryTest, AKindWithoutARendererUsesItsNearestBaseKinds) {
    RendererRegistry<std::string> renderers;
    renderers.Register<View>("view");
    renderers.Register<InputView>("input");
    // A renderer can be registered by type, as above, or by the kind object itself.
    renderers.Register(Page::StaticKind, "page");

    BorderlessEntry borderless;
    Editor editor;
    Label label;
    SettingsPage page;
    Application app;
    const auto rendererOf = [&](const Element& element) {
        // Find returns null when neither the kind nor a base of it has a renderer.
        const std::string* renderer = renderers.Find(element);
        return renderer ? *renderer : std::string("none");
    };
    // Neither BorderlessEntry nor Entry has a renderer, so the search goes on to InputView. It
    // stops there and never reaches the more general View.
    EXPECT_EQ(rendererOf(borderless), "input");
    EXPECT_EQ(rendererOf(editor), "input");
    EXPECT_EQ(rendererOf(label), "view");
    EXPECT_EQ(rendererOf(page), "page");
    EXPECT_EQ(rendererOf(app), "none");

    // The element was looked up before this registration, so an earlier answer must not be kept
    // once the registry changes. Registering InputView a second time replaces its renderer.
    renderers.Register<BorderlessEntry>("borderless");
    renderers.Register<InputView>("input, replaced");
    EXPECT_EQ(rendererOf(borderless), "borderless");
    EXPECT_EQ(rendererOf(editor), "input, replaced");
}

// Records the child events of one parent, with what the parent's logical
// children were when each came.
struct ChildLog {
    // The handlers capture this object's address, so a log must not be copied or moved, and it
    // must outlive every event its parent raises. The tests declare it after the parent, so it
    // dies first, which works because a dying parent raises no removals.
    explicit ChildLog(Element& parent) {
        parent.ChildAdded.Add([this](Element& owner, Element& child) { Record("+", owner, child); });
        parent.ChildRemoved.Add([this](Element& owner, Element& child) { Record("-", owner, child); });
    }
    void Record(const std::string& sign, Element& owner, Element& child) {
        // Taken at the moment of the event: an added child is already listed, and a removed one is
        // already gone.
        const auto children = owner.LogicalChildren();
        const bool listed = std::find(children.begin(), children.end(), &child) != children.end();
        Events.push_back(sign + std::string(child.Kind().Name()) + (listed ? " listed" : " not listed"));
        // The parent link follows the same rule. It is set before the added event and cleared
        // before the removed one.
        EXPECT_EQ(child.RealParent(), sign == "+" ? &owner : nullptr);
    }
    std::vector<std::string> Events;
};

TEST(ChildEventsTest, ContainersReportChildrenAsTheyComeAndGo) {
    auto layout = std::make_shared<StackLayout>();
    auto frame = std::make_shared<Frame>();
    ChildLog layoutLog(*layout);
    ChildLog frameLog(*frame);

    auto label = std::make_shared<Label>();
    layout->Children().Add(label);
    layout->Children().Add(frame);
    frame->SetContent(std::make_shared<Button>());
    // Replacing the content reports the old child's removal before the new child's arrival.
    frame->SetContent(std::make_shared<Entry>());
    layout->Children().Remove(*label);
    // Only the frame itself is reported as removed. Its entry stays inside it, so the frame's own
    // log gets no further event.
    layout->Children().Clear();

    EXPECT_EQ(layoutLog.Events, (std::vector<std::string>{"+Label listed", "+Frame listed", "-Label not listed",
                                                          "-Frame not listed"}));
    EXPECT_EQ(frameLog.Events, (std::vector<std::string>{"+Button listed", "-Button not listed", "+Entry listed"}));
}

TEST(ChildEventsTest, RowsHeadersAndPagesAreFollowedToo) {
    auto list = std::make_shared<ListView>();
    ChildLog listLog(*list);
    auto items = std::make_shared<platform::core::ObservableCollection<std::string>>();
    list->SetItemsSource(Value(items));
    // The list builds a cell for the new item and adopts it as a child.
    items->Add("Oil");
    list->SetHeader(Value(std::shared_ptr<View>(std::make_shared<Label>())));
    // An empty value takes the header away again.
    list->SetHeader(Value());
    items->RemoveAt(0);
    EXPECT_EQ(listLog.Events, (std::vector<std::string>{"+ViewCell listed", "+Label listed", "-Label not listed",
                                                         "-ViewCell not listed"}));

    Application app;
    auto nav = std::make_shared<NavigationPage>(std::make_shared<ContentPage>());
    app.SetMainPage(nav);
    // Attached after the root page and the main page are in place, so the logs hold only what the
    // pushes and pops cause. The pushed SettingsPage is logged as ContentPage because it has no
    // kind of its own.
    ChildLog navLog(*nav);
    ChildLog appLog(app);
    (void)nav->PushAsync(std::make_shared<SettingsPage>());
    (void)nav->PopAsync();
    (void)app.PushModalAsync(std::make_shared<ContentPage>());
    (void)app.PopModalAsync();
    EXPECT_EQ(navLog.Events, (std::vector<std::string>{"+ContentPage listed", "-ContentPage not listed"}));
    EXPECT_EQ(appLog.Events, (std::vector<std::string>{"+ContentPage listed", "-ContentPage not listed"}));
}

TEST(ChildEventsTest, AParentThatGoesAwayRaisesNothing) {
    auto label = std::make_shared<Label>();
    // Declared outside the scope so that it is still valid if a handler runs while the parents are
    // being destroyed.
    int events = 0;
    {
        auto layout = std::make_shared<StackLayout>();
        layout->Children().Add(label);
        auto frame = std::make_shared<Frame>();
        frame->SetContent(std::make_shared<Label>());
        layout->Children().Add(frame);
        for (Element* parent : std::vector<Element*>{layout.get(), frame.get()}) {
            parent->ChildRemoved.Add([&](Element&, Element&) { ++events; });
        }
    }
    EXPECT_EQ(events, 0);
    // The label outlives its layout, so its parent link must be cleared or it would point to a
    // destroyed object.
    EXPECT_EQ(label->Parent(), nullptr);
}

} // namespace
