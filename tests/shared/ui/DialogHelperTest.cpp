// The ready-made dialogs, answered by a person through the test driver: what
// each shows, with which buttons and style, and what each answer yields.

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class DialogHelperTest : public testsupport::ViewModelTest {
protected:
    void TearDown() override {
        AppResources::SetCulture(std::nullopt);
        testsupport::ViewModelTest::TearDown();
    }

    template <class T>
    static T Result(Task<T>& task) {
        platform::async::Dispatcher::Main().RunUntilIdle();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(DialogHelperTest, TheAlertsShowTheirTitleWithOkAndTheFixedCancelText) {
    struct Case {
        std::function<Task<>()> show;
        std::string title;
        std::string button;
    };
    const std::vector<Case> cases = {
        {[] { return DialogHelper::ShowNoticeAsync("Saved."); }, AppResources::NoticeTitleText(), "Cancel"},
        {[] { return DialogHelper::ShowErrorAsync("Saved."); }, AppResources::ErrorTitleText(),
         AppResources::OkButtonText()},
        {[] { return DialogHelper::ShowAlertAsync("Own title", "Saved."); }, "Own title", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto shown = c.show();
        EXPECT_FALSE(shown.IsCompleted());
        EXPECT_EQ(driver.Alerts().DescribePending(), "Alert " + Quoted(c.title) + " \"Saved.\" [" +
                                                         AppResources::OkButtonText() + "] [Cancel]");
        driver.Press(c.button);
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_FALSE(shown.IsFaulted());
    }
}

TEST_F(DialogHelperTest, ConfirmationsAnswerWithTheButtonPressedAndCarryTheDestructiveStyle) {
    struct Case {
        const char* name;
        std::function<Task<bool>()> ask;
        std::string title;
        std::string confirm;
        bool destructive;
    };
    const std::vector<Case> cases = {
        {"destructive", [] { return DialogHelper::ConfirmDestructiveAsync("Delete?"); },
         AppResources::ConfirmTitleText(), AppResources::ConfirmButtonText(), true},
        {"plain", [] { return DialogHelper::ConfirmAsync("Delete?", false); }, AppResources::NoticeTitleText(),
         AppResources::OkButtonText(), false},
        {"flagged", [] { return DialogHelper::ConfirmAsync("Delete?", true); }, AppResources::NoticeTitleText(),
         AppResources::OkButtonText(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool confirming : {true, false}) {
            auto answer = c.ask();
            EXPECT_EQ(driver.Alerts().DescribePending(),
                      "Alert " + Quoted(c.title) + " \"Delete?\" [" + c.confirm + "] [" +
                          AppResources::CancelButtonText() + "]" + (c.destructive ? " destructive" : ""));
            driver.Press(confirming ? c.confirm : AppResources::CancelButtonText());
            EXPECT_EQ(Result(answer), confirming);
        }
    }
}

TEST_F(DialogHelperTest, ThePromptGivesTheEnteredTextOrTheEmptyTextWhenCancelled) {
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::string("Summer tyres"), "Summer tyres"},
        {std::string(), ""},
        {std::nullopt, ""},
    };
    for (const auto& [entered, expected] : cases) {
        auto answer = DialogHelper::PromptAsync("Name the set", "Tyres");
        EXPECT_EQ(driver.Alerts().DescribePending(),
                  "Prompt " + Quoted(AppResources::ConfirmTitleText()) + " \"Name the set\" [" +
                      AppResources::ConfirmButtonText() + "] [" + AppResources::CancelButtonText() + "]");
        driver.AnswerPrompt(entered);
        EXPECT_EQ(Result(answer), expected);
    }
}

TEST_F(DialogHelperTest, TheNextDialogFollowsTheLanguageChosen) {
    AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("de"));
    auto answer = DialogHelper::ConfirmDestructiveAsync("Löschen?");
    EXPECT_EQ(driver.Alerts().DescribePending().rfind("Alert \"Bitte bestätigen\"", 0), 0u)
        << driver.Alerts().DescribePending();
    driver.Press(AppResources::CancelButtonText());
    EXPECT_FALSE(Result(answer));
}

TEST_F(DialogHelperTest, WithoutTheDialogServiceNobodyIsAskedAndTheAnswerIsNo) {
    platform::core::DependencyService::Unregister<IAlertService>();
    auto confirmed = DialogHelper::ConfirmAsync("Delete?", true);
    auto entered = DialogHelper::PromptAsync("Name", "");
    EXPECT_FALSE(driver.Alerts().HasPending());
    EXPECT_FALSE(Result(confirmed));
    EXPECT_EQ(Result(entered), "");
}

} // namespace
} // namespace kelo
