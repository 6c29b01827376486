// The expense page with its search field, drawn and driven as the browser
// would: the field sits above the page's own list, every keystroke narrows
// the list and cancel empties the field and brings the list back.

#include "head/renderers/ExpensePageRenderer.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ExpenseGroupListPage.h"
#include "shared/viewmodels/ExpenseListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {
namespace {

using platform::web::EventType;
using platform::web::Node;
using platform::web::WebEvent;

// Each test starts with one vehicle, three expenses dated today and the page already pushed and
// settled, so the full list holds 3 rows. Members are constructed in declaration order, which puts
// the fake services in place before the two facades and the page.
class ExpensePageRendererTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        head::RegisterExpensePageRenderer(fixture.Registry());
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Name = "Family car";
        (void)vehicles.AddAsync(vehicle);
        // The add's task is discarded, so the dispatcher is drained here before the vehicle's Id
        // is copied into the expenses below.
        Settle();
        for (const auto& [amount, description] : {std::pair{"12", "Fuel card fee"}, std::pair{"30", "Airport"},
                                                  std::pair{"7", "Car wash"}}) {
            auto expense = std::make_shared<Expense>();
            expense->VehicleId = vehicle->Id;
            expense->Amount = platform::core::Decimal::Parse(amount);
            expense->Date = platform::core::Clock::Today();
            expense->Kind = 1; // "Other": no letter of the searches below
            expense->Description = std::string(description);
            (void)expenses.AddAsync(expense);
        }
        // All three adds are drained before the page is created and pushed, so the page meets a
        // complete set of expenses.
        Settle();
        page = std::make_shared<ExpenseGroupListPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        driver.FinishAnimations();
    }
    void TearDown() override {
        // The culture was set through a static call and would outlive this fixture, so it is put
        // back before the base class tears down.
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    static void Settle() { platform::async::Dispatcher::Main().RunUntilIdle(); }

    // A null node and a missing attribute both give "(none)". That keeps them apart from an
    // attribute that is present but empty, which is what the field's value must be after cancel.
    static std::string AttrOf(const Node* node, std::string_view name) {
        return (node ? node->Find(name) : std::nullopt).value_or("(none)");
    }
    static const Node* Field(const Node& drawn) {
        for (const Node* input : drawn.FindAll("input"))
            if (input->HasClass("k-search-field")) return input;
        return nullptr;
    }
    // Hands the event straight to the page's renderer and returns whether it was taken. The
    // dispatcher is drained before returning, so a caller can check the count and the search text
    // at once. Taps are told apart by key, typing carries its text.
    bool Send(platform::web::EventType type, std::string key = {}, std::string text = {}) {
        WebEvent event;
        event.type = type;
        event.key = std::move(key);
        event.text = std::move(text);
        const bool taken = fixture.RendererOf(*page).OnEvent(*page, event);
        Settle();
        return taken;
    }
    std::size_t Shown() const { return page->ViewModel()->Expenses().Count(); }

    testsupport::FakeServices services;
    VehicleFacade vehicles;
    ExpenseFacade expenses;
    test::RenderFixture fixture;
    std::shared_ptr<ExpenseGroupListPage> page;
};

TEST_F(ExpensePageRendererTest, TheSearchFieldSitsAboveThePagesOwnList) {
    const Node drawn = fixture.Render(*page);
    const Node* field = Field(drawn);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(AttrOf(field, "placeholder"), AppResources::ExpenseSearchPlaceholderText());
    EXPECT_NE(drawn.InnerText().find("Family car"), std::string::npos) << "the page still draws its own content";
    ASSERT_EQ(Shown(), 3U);
}

TEST_F(ExpensePageRendererTest, EveryKeystrokeNarrowsTheListAndCancelBringsItBack) {
    (void)fixture.Render(*page);
    const struct {
        const char* text;
        // "c" and "car" match "Fuel card fee" and "Car wash", so case is ignored; "card" leaves
        // the first, "cardx" none. "Airport" stays out although its vehicle is "Family car", so
        // the vehicle's name is not searched. Going back to "car" gives 2 again, which shows that
        // each search starts from the full list and not from the narrowed one.
        std::size_t shown;
    } keystrokes[] = {{"c", 2}, {"ca", 2}, {"car", 2}, {"card", 1}, {"cardx", 0}, {"car", 2}};
    for (const auto& keystroke : keystrokes) {
        EXPECT_TRUE(Send(EventType::Text, {}, keystroke.text));
        EXPECT_EQ(Shown(), keystroke.shown) << keystroke.text;
        EXPECT_EQ(page->ViewModel()->SearchText(), keystroke.text);
        // The field keeps what was typed; the same revision leaves the caret alone.
        const Node drawn = fixture.Render(*page);
        EXPECT_EQ(AttrOf(Field(drawn), "value"), keystroke.text);
        EXPECT_EQ(AttrOf(Field(drawn), "data-rev"), "0");
    }

    EXPECT_TRUE(Send(EventType::Tap, "search-cancel"));
    // Cancel leaves no search text at all, not an empty one, while the drawn field shows an empty
    // value.
    EXPECT_EQ(page->ViewModel()->SearchText(), std::nullopt);
    EXPECT_EQ(Shown(), 3U);
    const Node drawn = fixture.Render(*page);
    EXPECT_EQ(AttrOf(Field(drawn), "value"), "");
    EXPECT_EQ(AttrOf(Field(drawn), "data-rev"), "1") << "the emptied field is taken even with the focus";
}

} // namespace
} // namespace kelo
