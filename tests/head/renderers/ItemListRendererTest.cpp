#include "head/renderers/ItemListRenderer.h"

#include "RenderFixture.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Guid.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/MemberTable.h"
#include "platform/web/WebEvent.h"
#include "shared/data/models/ShopModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::async::Task;
using platform::forms::Value;
using platform::web::Node;

// The shop list's view model: its shops, and the operations asked of it.
class ShopList final : public platform::core::INotifyPropertyChanged, public kelo::head::IRecordListOwner {
public:
    static const platform::forms::MemberTable<ShopList>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<ShopList>();
        return members;
    }
    std::vector<Value> shops;
    std::vector<std::string> calls;
    std::vector<Value> Records() const override { return shops; }
    Task<> EditAsync(Value shop) override { return Called("Edit", shop); }
    Task<> DeleteAsync(Value shop) override { return Called("Delete", shop); }
    Task<> SecondActionAsync(Value shop) override { return Called("Second", shop); }
    Task<> ThirdActionAsync(Value shop) override { return Called("Third", shop); }

private:
    Task<> Called(std::string what, const Value& shop) {
        calls.push_back(what + " " + *shop.As<std::shared_ptr<kelo::ShopModel>>()->Name());
        co_return;
    }
};

class ShopsList final : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ShopsList, platform::forms::ListView)
};

TEST(ItemListRendererTest, RowsOpenTheDelegatesMenuByKeyAndATapEditsTheRecord) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterItemListRenderer<ShopsList, kelo::head::ShopsUITableViewDelegate>(fixture.Registry());
    auto viewModel = std::make_shared<ShopList>();
    for (const char* name : {"Lang", "Berg"}) {
        auto shop = std::make_shared<kelo::ShopModel>();
        shop->SetId(platform::core::Guid::NewGuid());
        shop->SetName(std::string(name));
        viewModel->shops.emplace_back(shop);
    }
    ShopsList list;
    list.SetBindingContext(Value(viewModel));
    list.SetItemTemplate(std::make_shared<platform::forms::DataTemplate>([] {
        auto label = std::make_shared<platform::forms::Label>();
        label->SetBinding(platform::forms::Label::TextProperty, "Name");
        return std::make_shared<platform::forms::ViewCell>(label);
    }));
    list.SetItemsSource(viewModel->shops);

    // The renderer held here: the fixture makes a new one for each element it draws.
    const auto renderer = (*fixture.Registry().Find(list))();
    const Node node = renderer->Render(list, fixture);
    const std::string berg = platform::web::RowKeyOf(viewModel->shops[1]);
    const Node* row = node.FindBy("data-key", berg);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->Find("data-menu"), nullptr);
    EXPECT_NE(row->FindBy("class", "k-row-more"), nullptr);

    platform::web::WebEvent open;
    open.type = "menu-open";
    open.key = berg;
    ASSERT_TRUE(renderer->OnEvent(list, open));
    const Node withMenu = renderer->Render(list, fixture);
    const Node* menu = withMenu.FindBy("role", "menu");
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (const Node* entry : menu->FindAll("button")) titles.push_back(entry->FindAll("span").at(0)->InnerText());
    EXPECT_EQ(titles, (std::vector<std::string>{"Call", "Share", "Edit", "Delete"}));
    platform::web::WebEvent choose;
    choose.type = "menu-action";
    choose.text = "1";
    ASSERT_TRUE(renderer->OnEvent(list, choose));
    open.key = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(renderer->OnEvent(list, open));

    // Activating a row runs what its menu's edit runs.
    list.TapRow(0);
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->calls, (std::vector<std::string>{"Third Berg", "Edit Lang"}));
}

} // namespace
