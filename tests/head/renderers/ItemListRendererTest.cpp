/*
 * Draws the record lists, the restyled stock lists and the modern list as node trees, sends them
 * web events and checks what is drawn and done. RecordList plays the view model: it supplies the
 * records and writes each operation asked of it into calls, which a test compares with the
 * expected texts. The menu tests take one renderer from the registry and keep it, because the open
 * menu has to survive from OnEvent to the next Render. An event shows its effect in the tree of a
 * later Render, and the dispatcher is run before calls is checked.
 */
#include "head/renderers/ItemListRenderer.h"

#include "RenderFixture.h"
#include "head/renderers/HeadRenderers.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Guid.h"
#include "platform/core/PropertyChanged.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/MemberTable.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/ui/ControlVariants.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::async::Task;
using platform::forms::Value;
using platform::web::EventType;
using platform::web::Node;

// A list's view model: its records, and the operations asked of it.
template <class Model>
class RecordList final : public platform::core::INotifyPropertyChanged, public kelo::head::IRecordListOwner {
public:
    // The table is empty, so it offers no member to bind to by name; the tests pass the records to
    // the list themselves through SetItemsSource.
    static const platform::forms::MemberTable<RecordList>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<RecordList>();
        return members;
    }
    std::vector<Value> records;
    std::vector<std::string> calls;
    std::vector<Value> Records() const override { return records; }
    // Each operation notes its own word, so a test can tell which of the five a menu entry or a
    // tap has reached, and for which record.
    Task<> EditAsync(Value record) override { return Called("Edit", record); }
    Task<> DeleteAsync(Value record) override { return Called("Delete", record); }
    Task<> SecondActionAsync(Value record) override { return Called("Second", record); }
    Task<> ThirdActionAsync(Value record) override { return Called("Third", record); }
    Task<> FourthActionAsync(Value record) override { return Called("Fourth", record); }

private:
    Task<> Called(std::string what, const Value& record) {
        // Builds texts such as "Third Berg". Both the record pointer and its name are dereferenced
        // unchecked, so a record in this list must be a Model and must have a name.
        calls.push_back(what + " " + *record.As<std::shared_ptr<Model>>()->Name());
        co_return;
    }
};
using ShopList = RecordList<kelo::ShopModel>;
using DocumentList = RecordList<kelo::SupportingDocumentModel>;

std::shared_ptr<kelo::head::IRecordListOwner> ShopListItself(const Value& context) {
    // The context is the owner itself, seen through another interface. The cast gives null when
    // the context is a different kind of view model.
    return std::dynamic_pointer_cast<ShopList>(context.AsPointer<platform::core::INotifyPropertyChanged>());
}

std::vector<Value> Shops(std::initializer_list<const char*> names) {
    std::vector<Value> shops;
    for (const char* name : names) {
        auto shop = std::make_shared<kelo::ShopModel>();
        // Every record gets an id of its own, so records with the same name remain different
        // records. The test with 300 rows named "Shop" depends on this to find one certain row.
        shop->SetId(platform::core::Guid::NewGuid());
        shop->SetName(std::string(name));
        shops.emplace_back(shop);
    }
    return shops;
}

std::shared_ptr<platform::forms::DataTemplate> NameRows() {
    // The lambda builds a new label and cell on every call, so rows share no view. The text is
    // bound by name, which lets the same template serve shops and documents alike.
    return std::make_shared<platform::forms::DataTemplate>([] {
        auto label = std::make_shared<platform::forms::Label>();
        label->SetBinding(platform::forms::Label::TextProperty, "Name");
        return std::make_shared<platform::forms::ViewCell>(label);
    });
}

TEST(ItemListRendererTest, RowsOpenTheDelegatesMenuByKeyAndATapEditsTheRecord) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    // The last argument tells the renderer how to get from the list's binding context to the owner
    // of its records; here the view model is both.
    kelo::head::RegisterItemListRenderer<kelo::ShopsListView, kelo::head::ShopsUITableViewDelegate>(fixture.Registry(),
                                                                                                 &ShopListItself);
    auto viewModel = std::make_shared<ShopList>();
    viewModel->records = Shops({"Lang", "Berg"});
    kelo::ShopsListView list;
    list.SetBindingContext(Value(viewModel));
    list.SetItemTemplate(NameRows());
    list.SetItemsSource(viewModel->records);

    // The renderer held here: the fixture makes a new one for each element it draws.
    const auto renderer = (*fixture.Registry().Find(list))();
    const Node node = renderer->Render(list, fixture);
    // Index 1 is "Berg". The menu is opened on the second row and the first is tapped later, so
    // the two recorded calls name different records.
    const std::string berg = platform::web::RowKeyOf(viewModel->records[1]);
    const Node* row = node.FindBy("data-key", berg);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Find("data-menu"));
    EXPECT_NE(row->FindBy("class", "k-row-more"), nullptr);

    platform::web::WebEvent open;
    open.type = EventType::MenuOpen;
    open.key = berg;
    ASSERT_TRUE(renderer->OnEvent(list, open));
    // The event alone changes no tree that was already drawn; the menu appears in the tree of the
    // next Render.
    const Node withMenu = renderer->Render(list, fixture);
    const Node* menu = withMenu.FindBy("role", "menu");
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    // An entry's title is the text of its first span. The at(0) throws if an entry has no span, so
    // a changed entry layout fails here.
    for (const Node* entry : menu->FindAll("button")) titles.push_back(entry->FindAll("span").at(0)->InnerText());
    EXPECT_EQ(titles, (std::vector<std::string>{"Call", "Show on map", "Website", "Edit", "Delete"}));
    // The pressed row is lifted above the menu: a copy with ids of its own.
    const Node* preview = withMenu.FindBy("class", "k-menu-preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->InnerText(), "Berg") << "the row without its menu button";
    // If the copy kept the row's key, a lookup by that key could find two nodes in the tree; the
    // same goes for the ids checked next.
    EXPECT_EQ(preview->FindBy("data-key", berg), nullptr);
    const std::string copy = platform::web::ToHtml(*preview);
    EXPECT_EQ(copy.find("id=\"e"), std::string::npos) << copy;
    platform::web::WebEvent choose;
    choose.type = EventType::MenuAction;
    // The text is the entry's zero-based position in the menu: "1" is "Show on map". That entry
    // runs ThirdActionAsync, so the position in the menu is not the number of the action.
    choose.text = "1";
    ASSERT_TRUE(renderer->OnEvent(list, choose));
    open.key = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(renderer->OnEvent(list, open));

    // Activating a row runs what its menu's edit runs.
    list.TapRow(0);
    // Neither the menu choice nor the tap is awaited, so the dispatcher has to run before the
    // calls are compared. "Third Berg" comes from the menu and "Edit Lang" from the tap on row 0,
    // in that order.
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(viewModel->calls, (std::vector<std::string>{"Third Berg", "Edit Lang"}));
    EXPECT_TRUE(withMenu.HasClass("k-flush-header"));
}

TEST(ItemListRendererTest, ADocumentsMenuShowsItsCardAndTappingTheCardOpensTheDocument) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    kelo::head::RegisterItemListRenderer<kelo::SupportingDocumentsListView,
                                         kelo::head::SupportingDocumentsUITableViewDelegate>(
        fixture.Registry(), [](const Value& context) -> std::shared_ptr<kelo::head::IRecordListOwner> {
            // Does for documents what ShopListItself does for shops; a context of another kind
            // gives null.
            return std::dynamic_pointer_cast<DocumentList>(context.AsPointer<platform::core::INotifyPropertyChanged>());
        });
    auto viewModel = std::make_shared<DocumentList>();
    auto invoice = std::make_shared<kelo::SupportingDocumentModel>();
    invoice->SetId(platform::core::Guid::NewGuid());
    invoice->SetName(std::string("Invoice"));
    invoice->SetExtraText1(std::string("Brakes"));
    invoice->SetExtraText2(std::string("12 KB"));
    // The list's source below is filled from this same vector, so the row key computed later from
    // records[0] belongs to a row of the list.
    viewModel->records = {Value(invoice)};
    kelo::SupportingDocumentsListView list;
    list.SetBindingContext(Value(viewModel));
    list.SetItemTemplate(NameRows());
    list.SetItemsSource(viewModel->records);

    const auto renderer = (*fixture.Registry().Find(list))();
    (void)renderer->Render(list, fixture);
    platform::web::WebEvent open;
    open.type = EventType::MenuOpen;
    open.key = platform::web::RowKeyOf(viewModel->records[0]);
    ASSERT_TRUE(renderer->OnEvent(list, open));
    const Node withMenu = renderer->Render(list, fixture);
    const Node* preview = withMenu.FindBy("class", "k-menu-preview");
    ASSERT_NE(preview, nullptr);
    // Find gives an optional that is dereferenced unchecked, so this line relies on the preview
    // having a style.
    EXPECT_EQ(*preview->Find("style"), "width:400px;height:140px;");
    const Node* card = preview->FindBy("class", "k-document-panel");
    ASSERT_NE(card, nullptr) << "the document's card, not the lifted row";
    // InnerText joins the texts without a separator: the name "Invoice", then ExtraText1 "Brakes",
    // then ExtraText2 "12 KB".
    EXPECT_EQ(card->FindBy("class", "k-document-texts")->InnerText(), "InvoiceBrakes12 KB");
    EXPECT_EQ(*preview->Find("data-path"), "preview");

    platform::web::WebEvent tap;
    tap.type = EventType::MenuAction;
    // The preview carries "preview" as its data-path, and that same word comes back as the text of
    // the tap, where a menu entry would send its position.
    tap.text = "preview";
    ASSERT_TRUE(renderer->OnEvent(list, tap));
    platform::async::Dispatcher::Main().RunUntilIdle();
    // Tapping the card runs SecondActionAsync, once, for the document whose menu is open.
    EXPECT_EQ(viewModel->calls, (std::vector<std::string>{"Second Invoice"}));
    EXPECT_EQ(renderer->Render(list, fixture).FindBy("role", "menu"), nullptr) << "the menu closes";
    EXPECT_FALSE(renderer->OnEvent(list, tap)) << "no menu, no preview to tap";
}

// A long item list draws a window of its rows; while a row's menu is open,
// lifting that row, the window stays, and moves once the menu has closed.
TEST(ItemListRendererTest, TheWindowOfRowsWaitsForAnOpenMenuToClose) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    kelo::head::RegisterItemListRenderer<kelo::ShopsListView, kelo::head::ShopsUITableViewDelegate>(fixture.Registry(),
                                                                                                 &ShopListItself);
    auto viewModel = std::make_shared<ShopList>();
    // Shops is called once per record and gives one shop each time. The names are all equal, so
    // only the row keys can show which rows are drawn.
    for (int i = 0; i < 300; ++i) viewModel->records.push_back(Shops({"Shop"}).front());
    kelo::ShopsListView list;
    list.SetBindingContext(Value(viewModel));
    list.SetItemTemplate(NameRows());
    list.SetItemsSource(viewModel->records);
    const auto renderer = (*fixture.Registry().Find(list))();
    // Index 5 lies in the window drawn first, which the next check confirms before the menu is
    // opened on it.
    const std::string fifth = platform::web::RowKeyOf(viewModel->records[5]);
    ASSERT_NE(renderer->Render(list, fixture).FindBy("data-key", fifth), nullptr);

    platform::web::WebEvent open;
    open.type = EventType::MenuOpen;
    open.key = fifth;
    ASSERT_TRUE(renderer->OnEvent(list, open));
    platform::web::WebEvent shown;
    shown.type = EventType::RowsShown;
    // Row 255, looked for at the end, lies between these two numbers, and row 5 far outside them.
    // A window that moved at once would therefore drop the row whose menu is open.
    shown.numbers = {250, 260};
    // The event is refused, not kept for later: the test has to send it again once the menu is
    // closed.
    EXPECT_FALSE(renderer->OnEvent(list, shown));
    const Node withMenu = renderer->Render(list, fixture);
    EXPECT_NE(withMenu.FindBy("class", "k-menu-preview"), nullptr) << "the row is still drawn, and lifted";

    platform::web::WebEvent close;
    // A menu action without a text chooses no entry and just closes the menu. The very event
    // refused above is then taken.
    close.type = EventType::MenuAction;
    ASSERT_TRUE(renderer->OnEvent(list, close));
    ASSERT_TRUE(renderer->OnEvent(list, shown));
    const Node moved = renderer->Render(list, fixture);
    // Row 5 must be gone as well as row 255 present; otherwise a list that simply draws all 300
    // rows would pass.
    EXPECT_EQ(moved.FindBy("data-key", fifth), nullptr);
    EXPECT_NE(moved.FindBy("data-key", platform::web::RowKeyOf(viewModel->records[255])), nullptr);
}

TEST(ItemListRendererTest, AListWhoseBindingContextIsNoOwnerIsDrawnAsTheStockListAndActivatesNothing) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    kelo::MaintenanceListView list;
    // A string can never be cast to a record owner, so this covers a list that has the right type
    // but the wrong context.
    list.SetBindingContext(Value(std::string("not a view model")));
    list.SetItemTemplate(NameRows());
    list.SetItemsSource(Shops({"Lang"}));
    const Node node = fixture.Render(list);
    EXPECT_TRUE(node.HasClass("k-list"));
    EXPECT_FALSE(node.HasClass("k-item-list"));
    EXPECT_EQ(node.FindBy("class", "k-row-more"), nullptr);
    // The tap is still accepted by the list itself. Running the dispatcher afterwards gives
    // anything the tap may have started the chance to run within this test.
    EXPECT_TRUE(list.TapRow(0));
    platform::async::Dispatcher::Main().RunUntilIdle();
}

// The lists that only change how the stock list sits on the page.
TEST(ListTweakRenderersTest, EachListKindGetsItsClassOverTheStockList) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    // The absent classes matter as much as the present ones: they show that one kind's tweak does
    // not leak into another.
    struct Case {
        std::shared_ptr<platform::forms::ListView> list;
        std::vector<std::string> classes;
        std::vector<std::string> absent;
    };
    // The plain ListView comes last as the baseline with none of the tweaks. The rows for
    // NonScrollableListView and NoEmptyRowsTableView leave k-flush-header out of both columns, so
    // nothing is checked about it there.
    const Case cases[] = {
        {std::make_shared<kelo::CustomListView>(), {"k-list", "k-no-scroll"}, {"k-no-filler", "k-flush-header"}},
        {std::make_shared<kelo::NonScrollableListView>(), {"k-list", "k-no-scroll"}, {"k-no-filler"}},
        {std::make_shared<kelo::NoEmptyRowsTableView>(), {"k-list", "k-no-filler"}, {"k-no-scroll"}},
        {std::make_shared<kelo::PaddedListView>(), {"k-list", "k-flush-header"}, {"k-no-scroll", "k-no-filler"}},
        {std::make_shared<platform::forms::ListView>(), {"k-list"}, {"k-no-scroll", "k-no-filler", "k-flush-header"}},
    };
    for (const auto& c : cases) {
        // The five cases share the same checks, so the trace names the list kind that a failure
        // belongs to.
        SCOPED_TRACE(std::string(c.list->Kind().Name()));
        c.list->SetItemTemplate(NameRows());
        c.list->SetItemsSource(Shops({"Lang", "Berg"}));
        const Node node = fixture.Render(*c.list);
        for (const auto& name : c.classes) EXPECT_TRUE(node.HasClass(name)) << name;
        for (const auto& name : c.absent) EXPECT_FALSE(node.HasClass(name)) << name;
        // Two records must give exactly two li nodes, so a filler row or a header drawn as li
        // would be noticed.
        EXPECT_EQ(node.FindAll("li").size(), 2U);
    }
}

TEST(ModernListRendererTest, RowsShowEachItemsNameATapSelectsItsItemAndANewSourceRedraws) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterHeadRenderers(fixture.Registry());
    kelo::ModernListView list;
    const auto shops = Shops({"Lang", "Berg"});
    list.SetItemsSource(shops);
    const Node node = fixture.Render(list);
    EXPECT_TRUE(node.HasClass("k-modern-list"));
    const auto rows = node.FindAll("li");
    ASSERT_EQ(rows.size(), 2U);
    // The caption is the same for every row: the localised vehicles text in lower case, not
    // anything taken from the item.
    const std::string caption = platform::core::TextCase::ToLower(kelo::AppResources::VehiclesText());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows of this list are keyed by their zero-based index, "0" and "1", and not by RowKeyOf
        // as in the item lists above.
        const Node* button = rows[i]->FindBy("data-key", std::to_string(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Tag(), "button");
        EXPECT_EQ(button->FindBy("class", "k-modern-name")->InnerText(), i == 0 ? "Lang" : "Berg");
        EXPECT_EQ(button->FindBy("class", "k-modern-caption")->InnerText(), caption);
        EXPECT_EQ(button->FindAll("svg").size(), 2U) << "the vehicle symbol and the chevron";
    }
    EXPECT_NE(node.FindBy("style", "--k-row-height:70px;"), nullptr);

    auto& renderer = fixture.RendererOf(list);
    struct Tap {
        const char* key;
        bool taken;
        int selected; // -1: none
    };
    // With two rows the last valid key is "1", so "2" is one past the end; the empty key and "x1"
    // are not numbers. All three must be refused. Taking "1" and then "0" shows that the selection
    // moves with each tap.
    for (const Tap tap : {Tap{"", false, -1}, Tap{"2", false, -1}, Tap{"x1", false, -1}, Tap{"1", true, 1},
                          Tap{"0", true, 0}}) {
        SCOPED_TRACE(tap.key);
        platform::web::WebEvent event;
        event.type = EventType::Tap;
        event.key = tap.key;
        EXPECT_EQ(renderer.OnEvent(list, event), tap.taken);
        if (tap.selected >= 0) {
            EXPECT_EQ(list.SelectedItem(), shops[static_cast<std::size_t>(tap.selected)]);
        }
    }
    // The tapped row is not drawn as selected.
    EXPECT_EQ(fixture.Render(list).FindBy("aria-selected", "true"), nullptr);

    // One item replaces two, so a row left over from the old source would show in the count; the
    // empty source after it must leave no row at all.
    list.SetItemsSource(Shops({"Hof"}));
    const Node redrawn = fixture.Render(list);
    ASSERT_EQ(redrawn.FindAll("li").size(), 1U);
    EXPECT_EQ(redrawn.FindBy("class", "k-modern-name")->InnerText(), "Hof");
    list.SetItemsSource(std::vector<Value>{});
    EXPECT_TRUE(fixture.Render(list).FindAll("li").empty());
}

} // namespace
