// The alerts the head's own views show over a page they name: buttons,
// order and what each answer reports to the callback.

#include "platform/async/Dispatcher.h"
#include "shared/app/AppResources.h"
#include "shared/ui/AlertService.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo {
namespace {

using Answers = std::vector<std::pair<bool, std::string>>;

class AlertServiceTest : public testsupport::ViewModelTest {
protected:
    // Joins the labels in the order the alert offers them, each in brackets, so a single
    // comparison covers number, text and order. Buttons "A" and "B" give "[A][B]".
    std::string Buttons() {
        std::string text;
        for (const auto& button : driver.Alerts().PendingButtons()) text += "[" + button + "]";
        return text;
    }
    // Runs the main dispatcher until it has nothing left to do. Pressing a button does not by
    // itself promise that the awaiting code has gone on, so callbacks and completion are checked
    // after this.
    static void Settle() { platform::async::Dispatcher::Main().RunUntilIdle(); }
};

TEST_F(AlertServiceTest, TheMessageHasOneOkButton) {
    auto shown = AlertService::ShowMessage("Saved", "All done.", *root);
    EXPECT_EQ(Buttons(), "[" + AppResources::OkButtonText() + "]");
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    // Completion alone would not show that the alert ended without an error, so both states are
    // checked.
    EXPECT_FALSE(shown.IsFaulted());
}

TEST_F(AlertServiceTest, TheTwoButtonAlertReportsWhichButtonWasPressed) {
    const std::string ok = AppResources::OkButtonText();
    const std::string cancel = AppResources::CancelButtonText();
    std::vector<bool> answers;
    for (const auto& pressed : {ok, cancel}) {
        // The callback holds answers by reference. Settling inside the loop delivers each answer
        // before the next alert opens, which keeps the results in the order of the presses.
        auto shown = AlertService::ShowTwoButtonAlert("Sure?", "Really.", *root, [&](bool yes) { answers.push_back(yes); });
        EXPECT_EQ(Buttons(), "[" + ok + "][" + cancel + "]");
        driver.Press(pressed);
        Settle();
    }
    // Exactly two entries also means that the callback ran once per alert, not twice and not for a
    // mere opening.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Without a callback the buttons only close the alert.
    auto shown = AlertService::ShowTwoButtonAlert("Sure?", "Really.", *root, {});
    driver.Press(ok);
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.IsFaulted());
}

TEST_F(AlertServiceTest, ThePromptReportsTheTextOrTheDefaultTextWhenCancelled) {
    Answers answers;
    // The three cases are a typed text, a field confirmed while empty, and no value at all, which
    // stands for cancelling.
    for (const std::optional<std::string>& entered :
         {std::optional<std::string>("Winter"), std::optional<std::string>(""), std::optional<std::string>()}) {
        auto shown = AlertService::ShowPromptWithCallback("Name", "The set's name", "Tyres", "Summer", *root,
                                                          [&](bool ok, std::string text) {
                                                              answers.emplace_back(ok, std::move(text));
                                                          });
        driver.AnswerPrompt(entered);
        Settle();
    }
    // An empty entry still counts as confirmed and comes back as {true, ""}. A cancelled prompt
    // reports false with the service's DefaultText, so callers must go by the flag and not by
    // whether the text is empty.
    EXPECT_EQ(answers, (Answers{{true, "Winter"}, {true, ""}, {false, std::string(AlertService::DefaultText)}}));
}

TEST_F(AlertServiceTest, BothPromptsSetUpTheirFieldAlike) {
    // Both prompts are requested before either is answered, so they wait one behind the other. The
    // loop applies the same checks to each, which makes their order irrelevant.
    auto viaService = AlertService().ShowPromptAsync("Name", "The set's name", "Tyres", "Cancel", "Save");
    auto withCallback = AlertService::ShowPromptWithCallback("Name", "The set's name", "Tyres", "", *root, {});
    for (int prompt = 0; prompt < 2; ++prompt) {
        const auto& settings = driver.Alerts().OpenPrompt().FieldSettings;
        ASSERT_TRUE(settings.has_value());
        // The casts compare the raw enum values, so renumbering an enumerator would fail here just
        // as a changed setting would.
        EXPECT_EQ(static_cast<int>(settings->Capitalization), 1);
        EXPECT_EQ(static_cast<int>(settings->Correction), 0);
        EXPECT_EQ(static_cast<int>(settings->Kind), 9);
        EXPECT_EQ(static_cast<int>(settings->Return), 1);
        // Cancelling closes the open prompt and lets the next round see the other one. It also
        // covers a cancel with an empty callback.
        driver.AnswerPrompt(std::nullopt);
        Settle();
    }
    EXPECT_TRUE(viaService.IsCompleted());
    EXPECT_TRUE(withCallback.IsCompleted());
}

} // namespace
} // namespace kelo
