/*
 * Checks a page that hosts one replaceable view and forwards calls to functions set from outside.
 * The first test swaps the hosted view and looks at the link from both sides, the view's parent
 * and the page's children. The second invokes each action before and after a function is set for
 * it.
 */
#include "platform/forms/Controls.h"
#include "shared/ui/CallbackHostPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelo::CallbackHostPage;
using platform::forms::Element;
using platform::forms::Label;
using platform::forms::Value;

// Compares addresses, not contents, so two equal labels are still told apart. The list is fetched
// once so that both iterators belong to the same range.
bool IsChild(const Element& parent, const Element& child) {
    const auto children = parent.LogicalChildren();
    return std::find(children.begin(), children.end(), &child) != children.end();
}

TEST(CallbackHostPageTest, ReplacingTheHostedViewDetachesTheOldOne) {
    auto page = std::make_shared<CallbackHostPage>();
    auto first = std::make_shared<Label>();
    auto second = std::make_shared<Label>();

    page->SetHostedView(first);
    EXPECT_EQ(first->Parent(), page.get());
    EXPECT_TRUE(IsChild(*page, *first));

    // The old view must lose its parent as well as its place among the children; a leftover on
    // either side would keep it half attached.
    page->SetHostedView(second);
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_FALSE(IsChild(*page, *first));
    EXPECT_EQ(second->Parent(), page.get());
    EXPECT_EQ(page->HostedView(), second);

    // Null is a valid value: it detaches the current view and leaves the page without one.
    page->SetHostedView(nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(page->HostedView(), nullptr);
}

TEST(CallbackHostPageTest, EachActionCallsItsOwnFunctionAndMissingOnesDoNothing) {
    CallbackHostPage page;
    std::vector<std::string> calls;

    // Nothing set: nothing happens.
    page.InvokeFirst();
    page.InvokeSecond();
    page.InvokeThird();
    page.InvokeItem(Value(7));
    EXPECT_TRUE(page.Entries().empty());

    page.SetFirstAction([&] { calls.push_back("first"); });
    page.SetSecondAction([&] { calls.push_back("second"); });
    page.SetThirdAction([&] { calls.push_back("third"); });
    page.SetItemAction([&](const Value& item) { calls.push_back("item " + item.ToText().value_or("?")); });
    // The calls come in a different order from the setters, so a function stored in the wrong slot
    // shows up in the recorded sequence.
    page.InvokeThird();
    page.InvokeItem(Value(7));
    page.InvokeFirst();
    page.InvokeSecond();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "item 7", "first", "second"}));
}

} // namespace
