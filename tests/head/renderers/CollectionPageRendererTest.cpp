/*
 * Tests a renderer for list pages through a small subclass and an in-memory view model. Attaching
 * the renderer starts a load that completes when the main dispatcher runs; the view model then
 * holds the shown records, and the next render turns them into items keyed by record id. Events
 * travel the other way, from OnEvent through the renderer to the view model. Much of the care goes
 * into lifetimes: page and renderer may end in either order, also while a load is waiting.
 */
#include "head/renderers/CollectionPageRenderer.h"

#include "RenderFixture.h"
#include "head/app/LayoutFactories.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/native/PageDelegates.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Guid.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "shared/data/models/ShopModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::async::Task;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;
using platform::web::WebEvent;

// A fresh id per call matters because the drawn items are found by id, not by name or position.
std::shared_ptr<kelo::ShopModel> Named(const std::string& name) {
    auto record = std::make_shared<kelo::ShopModel>();
    record->SetId(platform::core::Guid::NewGuid());
    record->SetName(name);
    return record;
}

// A page's view model: a stored list, loaded and filtered on request.
class FakeViewModel final : public kelo::head::IRecordListOwner {
public:
    // The backing list, kept apart from the shown one, which stays empty until Load or Filter
    // fills it. The three names start with different letters, so a one-letter search leaves a
    // single record.
    std::vector<std::shared_ptr<kelo::ShopModel>> stored{Named("Astra"), Named("Berlingo"), Named("Corsa")};
    std::vector<Value> shown;
    std::optional<std::string> searchText;
    int loads = 0;
    int filters = 0;
    std::vector<std::string> edited;

    std::vector<Value> Records() const override { return shown; }
    Task<> EditAsync(Value record) override {
        // Keeps names in call order, so the tests can tell which record an edit reached after the
        // list has shifted.
        edited.push_back(*record.As<std::shared_ptr<kelo::ShopModel>>()->Name());
        co_return;
    }
    Task<> DeleteAsync(Value) override { co_return; }
    Task<> SecondActionAsync(Value) override { co_return; }
    // Ignores the search text, so a load brings back the full list even after a filter. Clearing
    // first keeps a repeated load from doubling the records.
    void Load() {
        ++loads;
        shown.clear();
        for (const auto& record : stored) shown.emplace_back(record);
    }
    void Filter() {
        ++filters;
        shown.clear();
        // Matches by prefix; an absent search text counts as the empty prefix, which matches every
        // record.
        for (const auto& record : stored)
            if (record->Name()->starts_with(searchText.value_or(""))) shown.emplace_back(record);
    }
};

class TestPageRenderer final : public kelo::head::CollectionPageRenderer {
public:
    explicit TestPageRenderer(std::shared_ptr<FakeViewModel> viewModel) : viewModel_(std::move(viewModel)) {}
    int barButtonTaps = 0;

protected:
    // The menu delegate comes into being when the page is attached; until then Delegate returns
    // null.
    void OnElementChanged(platform::forms::Page&) override { delegate_.emplace(viewModel_); }
    std::vector<Value> Records() const override { return viewModel_->Records(); }
    Node Cell(const Value& record, platform::web::RenderContext&) override {
        Node cell("span");
        cell.AddText(record.As<std::shared_ptr<kelo::ShopModel>>()->Name().value_or(""));
        return cell;
    }
    std::string EmptyListText() const override { return "No vehicles yet."; }
    kelo::head::CollectionLayout Layout() const override { return kelo::head::GridLayoutFactory::CreateGridLayout(false); }
    // Builds a new list with a new callback on each call, so an unchanged toolbar element across
    // renders is the base renderer's doing. The callback captures this and must not run once the
    // renderer is gone.
    std::vector<BarButton> BarButtons() override { return {{"+", [this] { ++barButtonTaps; }}}; }
    kelo::head::ContextMenuDelegate* Delegate() override { return delegate_ ? &*delegate_ : nullptr; }
    bool HasSearch() const override { return true; }
    std::string SearchPlaceholder() const override { return "Search"; }
    void SetSearchText(std::optional<std::string> text) override { viewModel_->searchText = std::move(text); }
    // Loading takes a turn of the dispatcher, as reading the store does.
    Task<> LoadAsync() override {
        // Copied into the coroutine before it suspends: the renderer may be destroyed during the
        // yield, and reading viewModel_ afterwards would go through a dangling this.
        auto viewModel = viewModel_;
        co_await platform::async::Dispatcher::Main().Yield();
        viewModel->Load();
    }
    Task<> FilterAsync() override {
        viewModel_->Filter();
        co_return;
    }

private:
    std::shared_ptr<FakeViewModel> viewModel_;
    std::optional<kelo::head::VehicleCollectionViewDelegate> delegate_;
};

class CollectionPageRendererTest : public ::testing::Test {
protected:
    // The page's renderer, drawn as the screen draws it: attached at the first render.
    Node Draw() {
        if (!attached) renderer.OnFirstRender(page);
        attached = true;
        return renderer.Render(page, fixture);
    }
    std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        // Kept in a local because FindAll hands out pointers into this tree, which must live as
        // long as the loop uses them.
        const Node node = Draw();
        for (const Node* item : node.FindAll("div"))
            if (item->HasClass("k-collection-item")) names.push_back(item->InnerText());
        return names;
    }
    bool Send(platform::web::EventType type, std::string key = {}, std::string text = {}) {
        WebEvent event;
        event.type = type;
        event.key = std::move(key);
        event.text = std::move(text);
        const bool taken = renderer.OnEvent(page, event);
        // Lets a load or filter started by the event finish, so callers can check counters and
        // items right after Send.
        platform::async::Dispatcher::Main().RunUntilIdle();
        return taken;
    }
    static std::string KeyOf(const std::shared_ptr<kelo::ShopModel>& record) { return record->Id().ToString(); }

    kelo::test::RenderFixture fixture;
    // Must stay declared above renderer, whose initialiser uses it; members are built in
    // declaration order. Page also stands above renderer and is therefore destroyed after it.
    std::shared_ptr<FakeViewModel> viewModel = std::make_shared<FakeViewModel>();
    platform::forms::ContentPage page;
    TestPageRenderer renderer{viewModel};
    bool attached = false;
};

TEST_F(CollectionPageRendererTest, TheFirstRenderShowsTheEmptyStateThenTheLoadedItemsByKey) {
    // This draw starts the load but cannot show its result, since nothing has run the dispatcher
    // yet; hence the empty state and no list items.
    const Node first = Draw();
    EXPECT_NE(first.FindBy("class", "k-empty-label k-bounded"), nullptr);
    EXPECT_EQ(first.FindBy("role", "listitem"), nullptr);
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->loads, 1);

    const Node loaded = Draw();
    EXPECT_EQ(loaded.FindBy("class", "k-empty-label k-bounded"), nullptr);
    const Node* item = loaded.FindBy("data-key", KeyOf(viewModel->stored[1]));
    ASSERT_NE(item, nullptr);
    // "Berlingo" is 8 characters long; the rest of the text belongs to the row's button.
    EXPECT_EQ(item->InnerText().substr(0, 8), "Berlingo");
    EXPECT_NE(item->FindBy("class", "k-row-more"), nullptr);
    EXPECT_EQ(ShownNames().size(), 3u);

    // Every appearance loads the list again.
    page.SendAppearing();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->loads, 2);
}

TEST_F(CollectionPageRendererTest, APageLeftWhileItLoadsAppliesNothing) {
    auto leaving = std::make_unique<TestPageRenderer>(viewModel);
    leaving->OnFirstRender(page);
    leaving->Render(page, fixture);
    // The renderer goes while its load is suspended. The load still counts, as the coroutine holds
    // the view model itself, but its continuation must not touch the renderer.
    leaving.reset();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->loads, 1);
}

// A popped page goes before the screen drops its renderer, and a page kept
// off screen outlives the renderer it had: neither may reach the other.
TEST_F(CollectionPageRendererTest, APageAndItsRendererMayEndInEitherOrder) {
    auto popped = std::make_unique<platform::forms::ContentPage>();
    auto outliving = std::make_unique<TestPageRenderer>(viewModel);
    outliving->OnFirstRender(*popped);
    // The page ends first here, so the renderer's destructor must not reach through the page it
    // was attached to.
    popped.reset();
    outliving.reset();

    // Hides the fixture's renderer of the same name. That one is not attached in this test, so a
    // load after SendAppearing could come only from the renderer destroyed here.
    auto renderer = std::make_unique<TestPageRenderer>(viewModel);
    renderer->OnFirstRender(page);
    platform::async::Dispatcher::Main().RunUntilIdle();
    renderer.reset();
    // Taken after the first load has finished; a subscription left behind would raise it by one.
    const int loads = viewModel->loads;
    page.SendAppearing();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->loads, loads) << "a renderer that is gone refreshes nothing";
}

TEST_F(CollectionPageRendererTest, BarButtonsAreSetAtEveryRenderAndNeverAccumulate) {
    for (int i = 0; i < 3; ++i) Draw();
    ASSERT_EQ(page.ToolbarItems().Count(), 1u);
    // Holds the element itself, so the comparison below is about identity and not about equal
    // text.
    const auto button = page.ToolbarItems()[0];
    EXPECT_EQ(button->Text(), "+");
    Draw();
    EXPECT_EQ(page.ToolbarItems()[0], button) << "an unchanged button keeps its element, so a tap on it lands";
    button->Activate();
    EXPECT_EQ(renderer.barButtonTaps, 1);
}

TEST_F(CollectionPageRendererTest, SearchFiltersClearingChangesNothingAndCancelReloadsTheWholeList) {
    Draw();
    platform::async::Dispatcher::Main().RunUntilIdle();
    ASSERT_TRUE(Send(EventType::Text, {}, "B"));
    EXPECT_EQ(viewModel->searchText, "B");
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"Berlingo\u22EF"});

    // An emptied field clears the search text and applies no snapshot.
    ASSERT_TRUE(Send(EventType::Text, {}, ""));
    EXPECT_EQ(viewModel->searchText, std::nullopt);
    EXPECT_EQ(ShownNames().size(), 1u);

    ASSERT_TRUE(Send(EventType::Text, {}, "C"));
    ASSERT_TRUE(Send(EventType::Completed));
    // Adds up as one for "B", none for the emptied field, one for "C" and one for Completed.
    EXPECT_EQ(viewModel->filters, 3);
    const int loads = viewModel->loads;
    ASSERT_TRUE(Send(EventType::Tap, "search-cancel"));
    EXPECT_EQ(viewModel->loads, loads + 1);
    EXPECT_EQ(viewModel->filters, 3) << "cancel loads the full list, it does not filter";
    EXPECT_EQ(ShownNames().size(), 3u);
    const Node node = Draw();
    const Node* field = node.FindBy("class", "k-search-field");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field->Find("value"), "");
    EXPECT_EQ(*field->Find("data-rev"), "1") << "the field empties even while it has the focus";
}

TEST_F(CollectionPageRendererTest, ItemsOpenAndSelectByKeyAndAStaleKeyDoesNothing) {
    Draw();
    platform::async::Dispatcher::Main().RunUntilIdle();
    Draw();
    const auto corsa = viewModel->stored[2];
    ASSERT_TRUE(Send(EventType::MenuOpen, KeyOf(corsa)));
    const Node open = Draw();
    const Node* menu = open.FindBy("role", "menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(*menu->Find("data-key"), KeyOf(corsa));
    const auto entries = menu->FindAll("button");
    // Positions matter: delete is entry 0 and edit entry 1, the number that the MenuAction event
    // below sends as its text.
    ASSERT_EQ(entries.size(), 4u) << "delete, edit, primary, photos and files";
    EXPECT_TRUE(entries[0]->HasClass("k-destructive")) << "the vehicle collection lists delete first";
    EXPECT_NE(entries[0]->FindAll("svg").size(), 0u) << "entries show their symbol";

    // The list changes under the open menu; edit still reaches its record.
    viewModel->stored.erase(viewModel->stored.begin());
    viewModel->Load();
    renderer.ApplySnapshot();
    Draw();
    ASSERT_TRUE(Send(EventType::MenuAction, {}, "1"));
    EXPECT_EQ(viewModel->edited, std::vector<std::string>{"Corsa"});

    // After the removal stored[0] is Berlingo. Selecting an item ends in the same EditAsync as the
    // menu's edit entry.
    EXPECT_TRUE(Send(EventType::Select, KeyOf(viewModel->stored[0])));
    EXPECT_EQ(viewModel->edited.back(), "Berlingo");
    // An unknown key must be reported as not taken, and the attempt to open a menu on it must
    // leave none drawn.
    EXPECT_FALSE(Send(EventType::Select, "00000000-0000-0000-0000-000000000000"));
    EXPECT_FALSE(Send(EventType::MenuOpen, "00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(Draw().FindBy("role", "menu"), nullptr);
}

} // namespace

// Calls Render directly, without OnFirstRender as the test above does, so the same lifetime rules
// are checked for a renderer that meets its page in Render.
TEST_F(CollectionPageRendererTest, APageAndItsRendererMayGoInEitherOrder) {
    // The page goes first, as when the owner goes back from it.
    {
        auto shown = std::make_shared<platform::forms::ContentPage>();
        auto drawer = std::make_unique<TestPageRenderer>(viewModel);
        (void)drawer->Render(*shown, fixture);
        shown.reset();
        drawer.reset();
    }
    // The renderer goes first: the page's next appearance loads nothing.
    auto shown = std::make_shared<platform::forms::ContentPage>();
    auto drawer = std::make_unique<TestPageRenderer>(viewModel);
    (void)drawer->Render(*shown, fixture);
    // Also runs whatever the first pair left queued, so the baseline read next includes those
    // loads and the final comparison sees just the effect of SendAppearing.
    platform::async::Dispatcher::Main().RunUntilIdle();
    const int loads = viewModel->loads;
    drawer.reset();
    shown->SendAppearing();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->loads, loads);
}
