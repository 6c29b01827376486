/*
 * Checks how the app delegate passes on events from outside: a quick action becomes one message
 * with a numeric code, and a remote notification is answered through its callback. Both tests
 * collect what arrives in a vector, so a missing, repeated or misplaced call shows as a
 * difference.
 */
#include "head/app/AppDelegate.h"

#include "platform/forms/Application.h"
#include "platform/forms/MessageHub.h"
#include "shared/app/ShortcutMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using kelo::head::AppDelegate;
using platform::forms::Application;

TEST(AppDelegateTest, EachQuickActionSendsItsCodeAndAnyOtherTypeNothing) {
    Application app;
    std::vector<int> codes;
    // Only the address of this local is passed, to stand for the subscriber.
    const int subscriber = 0;
    const auto subscription = platform::forms::MessageHub::Subscribe<Application, kelo::ShortcutMessage>(
        &subscriber, std::string(kelo::ShortcutMessageKey), [&](Application& sender, const kelo::ShortcutMessage& m) {
            EXPECT_EQ(&sender, &app);
            codes.push_back(m.Code);
        });

    for (const auto& action : AppDelegate::QuickActions()) EXPECT_TRUE(AppDelegate::HandleShortcutItem(app, action.Type));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 4, 3, 0}));

    codes.clear();
    const std::string_view first = AppDelegate::QuickActions().front().Type;
    // Near misses of a real type, such as one trailing space or a lost first letter, show that the
    // whole string must match.
    for (const std::string& other : {std::string(), std::string(first) + " ", std::string(first).substr(1), std::string("EXPENSE")})
        EXPECT_FALSE(AppDelegate::HandleShortcutItem(app, other)) << other;
    EXPECT_TRUE(codes.empty());
}

TEST(AppDelegateTest, ARemoteNotificationIsCompletedOnceWithNewData) {
    std::vector<int> results;
    AppDelegate::ReceivedRemoteNotification([&](int result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<int>{AppDelegate::NewDataFetchResult});
    EXPECT_EQ(AppDelegate::NewDataFetchResult, 0);
    // A call without a callback must simply return.
    AppDelegate::ReceivedRemoteNotification({});
}

} // namespace
