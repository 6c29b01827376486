// The shop list as the head draws it: the rows' menus come from the list
// owner over the page's view model, with the website among the shop's
// links, and a tapped row opens the shop's form once.

#include "head/renderers/HeadRenderers.h"

#include "platform/core/CultureInfo.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/ContextMenu.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/pages/ShopEditPage.h"
#include "shared/pages/ShopListPage.h"
#include "shared/ui/ControlVariants.h"
#include "shared/viewmodels/ShopEditViewModel.h"
#include "shared/viewmodels/ShopListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::web::Node;
using platform::web::WebEvent;

// Fixture for a test that needs one stored shop and the list page already on the navigation stack.
// SetUp stores the shop before it creates the page, so the page's view model can find it when it
// loads.
class ShopListOwnerTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The test compares menu titles word for word, so the culture is pinned to English here.
        // It is shared state, which is why TearDown resets it.
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        head::RegisterHeadRenderers(fixture.Registry());
        auto shop = std::make_shared<Shop>();
        shop->Name = "Rapid Repairs";
        shop->Detail4 = "rapid.example.org";
        (void)Await(ShopFacade().AddAsync(shop));
        page = std::make_shared<ShopListPage>();
        (void)Navigation().PushAsync(page);
        // The task from PushAsync is dropped rather than awaited, so the test relies on this call
        // before it reads Records().
        Settle();
    }
    void TearDown() override {
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    // The shop editors on the stack, over the list.
    std::size_t OpenEditors() const {
        // The comparison below yields a bool, which adds 1 for a ShopEditPage and 0 for another
        // page.
        std::size_t editors = 0;
        for (const auto& shown : root->Navigation().NavigationStack())
            editors += std::dynamic_pointer_cast<ShopEditPage>(shown) != nullptr;
        return editors;
    }

    testsupport::FakeServices services;
    test::RenderFixture fixture;
    std::shared_ptr<ShopListPage> page;
};

TEST_F(ShopListOwnerTest, ARowsMenuOffersTheShopsLinksAndATapOpensItsFormOnce) {
    ASSERT_EQ(page->ViewModel()->Records().Count(), 1u);
    auto& list = *page->ShopsList();
    (void)fixture.Render(*page);
    // Events name a row by its key, not its index, so the key is derived from the record itself.
    const std::string key = platform::web::RowKeyOf(platform::forms::Value(page->ViewModel()->Records()[0]));

    WebEvent open;
    open.type = platform::web::EventType::MenuOpen;
    open.key = key;
    ASSERT_TRUE(fixture.RendererOf(list).OnEvent(list, open));
    // The menu appears in the markup only after the open event, hence a second render. The result
    // is kept in a local because the menu and entry pointers refer into it.
    const Node withMenu = fixture.Render(list);
    const Node* menu = withMenu.FindBy("role", "menu");
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (const Node* entry : menu->FindAll("button")) titles.push_back(entry->FindAll("span").at(0)->InnerText());
    EXPECT_EQ(titles, (std::vector<std::string>{"Call", "Show on map", "Website", "Edit", "Delete"}));
    WebEvent website;
    website.type = platform::web::EventType::MenuAction;
    // Zero-based position in the titles above: Call is 0, Show on map 1, Website 2. Reordering the
    // menu changes which link this opens.
    website.text = "2";
    ASSERT_TRUE(fixture.RendererOf(list).OnEvent(list, website));
    Settle();
    EXPECT_EQ(services.links->opened, std::vector<std::string>{"https://rapid.example.org"});

    ASSERT_TRUE(list.TapRow(0));
    Settle();
    // The whole stack is counted, so a tap that pushed the form twice would give 2 and fail.
    EXPECT_EQ(OpenEditors(), 1u);
    const auto editor = std::dynamic_pointer_cast<ShopEditPage>(root->Navigation().NavigationStack().back());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ViewModel()->Model(), page->ViewModel()->Records()[0]) << "the row's own model";
}

} // namespace
} // namespace kelo
