/*
 * Exercises the dialogs that WebAlertPresenter draws over the page and the way browser answers
 * complete them. A test opens a dialog through the page or directly on the presenter and gets a
 * Task, reads the drawn layer for the dialog's id and buttons, then applies an Alert event
 * carrying that id and a button number, after which the Task's result is read. The fixture's one
 * presenter is both attached to the screen, which receives the answers, and registered as the
 * IAlertPresenter. Tests that open dialogs in a loop answer each one before opening the next, so
 * the top dialog is the one under test.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/DependencyService.h"
#include "platform/web/render/WebAlertPresenter.h"

namespace {

using namespace platform::forms;
using platform::async::Task;
using platform::web::EventType;
using platform::web::WebEvent;

class DialogLayerTest : public webtest::WebRenderTest {
protected:
    DialogLayerTest() {
        screen.AttachDialogs(dialogs.get());
        platform::core::DependencyService::Register<IAlertPresenter>(dialogs);
    }
    // The registration is made through static calls and is not tied to this object's lifetime, so
    // it is taken back here to keep this presenter out of later tests.
    ~DialogLayerTest() override { platform::core::DependencyService::Unregister<IAlertPresenter>(); }

    // The id of the top dialog as drawn, and its buttons' texts.
    std::pair<std::string, std::vector<std::string>> TopDialog() {
        const auto layer = dialogs->Render();
        // With no dialog open, the result is an empty id and no buttons.
        if (layer.Children().empty()) return {};
        // The dialog drawn last is the top one. This reference points into layer, so the id and
        // texts are copied into strings before returning.
        const auto& top = layer.Children().back();
        std::vector<std::string> buttons;
        for (const auto* button : top.FindAll("button")) buttons.push_back(button->InnerText());
        return {*top.Find("id"), buttons};
    }

    // The number is the button's zero-based position in the order TopDialog lists them. In a
    // question or a prompt 0 is therefore Cancel and 1 the accepting answer, while in an action
    // sheet the choices come first.
    static WebEvent Answer(const std::string& id, int button, std::string text = {}) {
        WebEvent event;
        event.type = EventType::Alert;
        event.id = id;
        event.number = button;
        event.text = std::move(text);
        return event;
    }

    std::shared_ptr<platform::web::WebAlertPresenter> dialogs = std::make_shared<platform::web::WebAlertPresenter>();
};

TEST_F(DialogLayerTest, AnAlertIsAnsweredOnceAndCoversThePage) {
    auto button = std::make_shared<Button>();
    int clicks = 0;
    button->Clicked.Add([&](Button&) { ++clicks; });
    stack->Children().Add(button);
    RenderOnce();

    Task<bool> answer = page->DisplayAlert("Delete <car>?", "All its expenses go too.", "Delete", "Keep");
    const auto [id, buttons] = TopDialog();
    // The declining button is drawn first although DisplayAlert takes it last, so answer 0 means
    // "Keep" and answer 1 means "Delete".
    EXPECT_EQ(buttons, (std::vector<std::string>{"Keep", "Delete"}));
    const std::string html = RegionHtml("dialog");
    // The title contains angle brackets to show that dialog text is escaped and cannot become
    // markup.
    EXPECT_NE(html.find("Delete &lt;car&gt;?"), std::string::npos);
    EXPECT_NE(html.find("role=\"alertdialog\""), std::string::npos);

    // The same tap is accepted at the end of the test, once the dialog is gone, so the open dialog
    // is what blocks it here.
    EXPECT_FALSE(screen.Apply(EventFor(*button, EventType::Tap))) << "the page is covered";
    EXPECT_FALSE(screen.Apply(Answer(id, 7))) << "no such button";
    EXPECT_FALSE(screen.Apply(Answer("d999", 1))) << "no such dialog";
    EXPECT_TRUE(screen.Apply(Answer(id, 1)));
    // No dispatcher is run between the answer and this check: applying the event must complete the
    // Task by itself.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    // Answering removed the dialog, so its id no longer names anything and the opposite answer is
    // refused.
    EXPECT_FALSE(screen.Apply(Answer(id, 0))) << "a second tab's answer comes too late";
    // The region's own element stays on the page, empty, when no dialog is open.
    EXPECT_EQ(RegionHtml("dialog"), "<div data-region=\"dialog\"></div>");

    EXPECT_TRUE(screen.Apply(EventFor(*button, EventType::Tap)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogLayerTest, ActionSheetsAndPromptsAnswerWithTheirTexts) {
    Task<std::string> choice = page->DisplayActionSheet("Photo", "Cancel", "Remove", {"Camera", "Library"});
    auto [sheetId, sheetButtons] = TopDialog();
    // The plain choices come first, then the destructive one, then Cancel. Button 2 is thus
    // "Remove", and the Task yields that text rather than a number.
    EXPECT_EQ(sheetButtons, (std::vector<std::string>{"Camera", "Library", "Remove", "Cancel"}));
    EXPECT_TRUE(screen.Apply(Answer(sheetId, 2)));
    EXPECT_EQ(choice.Result(), "Remove");

    Task<std::optional<std::string>> name =
        page->DisplayPromptAsync("Name", "The shop's name", "Save", "Cancel", "Name", 5, Keyboard::Text, "Gar");
    auto [promptId, promptButtons] = TopDialog();
    const auto layer = dialogs->Render();
    // The input pointer is read while layer is still held in a local.
    const auto* input = layer.FindAll("input").at(0);
    EXPECT_EQ(*input->Find("value"), "Gar");
    EXPECT_EQ(*input->Find("maxlength"), "5");
    // The limit holds even when the browser's does not.
    EXPECT_TRUE(screen.Apply(Answer(promptId, 1, "Garag\xc3\xa9 Central")));
    EXPECT_EQ(name.Result(), std::optional<std::string>("Garag"));

    Task<std::optional<std::string>> cancelled = page->DisplayPromptAsync("Name", "");
    // Cancelling discards the typed text: the result is an empty optional, which a caller can tell
    // apart from an accepted empty string.
    EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 0, "typed")));
    EXPECT_EQ(cancelled.Result(), std::nullopt);
}

TEST_F(DialogLayerTest, OnlyADestructiveAnswerIsDrawnAsOneAndItStillAccepts) {
    // Relies on the accepting button being drawn last. It renders afresh on each call, so it
    // describes the dialog open at that moment, and a button without a class attribute counts as
    // not destructive.
    const auto acceptClass = [&] {
        const auto layer = dialogs->Render();
        const auto* accept = layer.Children().back().FindAll("button").back();
        const auto classes = accept->Find("class");
        return classes && classes->find("k-destructive") != std::string::npos;
    };
    // Running both values shows that the mark follows the flag, for alerts and prompts alike,
    // rather than being always or never drawn.
    for (const bool destructive : {false, true}) {
        Task<bool> confirmed = dialogs->ShowAlert(*page, {"Delete", "Delete the shop?", "Delete", "Keep", destructive});
        EXPECT_EQ(acceptClass(), destructive);
        // Drawn either way, the accepting button still accepts.
        EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 1)));
        EXPECT_EQ(confirmed.Result(), true);

        PromptRequest request;
        request.Accept = "Confirm";
        request.Cancel = "Cancel";
        request.Destructive = destructive;
        Task<std::optional<std::string>> name = dialogs->ShowPrompt(*page, request);
        EXPECT_EQ(acceptClass(), destructive);
        EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 1, "Winter set")));
        EXPECT_EQ(name.Result(), "Winter set");
    }
}

// The answer the owner most likely wants is the preferred one (bold, and
// focused by the browser): a notice's only button, a question's accepting
// answer, and Cancel only where the accepting answer destroys something.
TEST_F(DialogLayerTest, ThePreferredAnswerIsTheAcceptingOneUnlessItDestroys) {
    // Collects the text of every preferred button instead of stopping at the first, so two
    // preferred buttons would fail the comparison just as none would.
    const auto preferred = [&] {
        std::vector<std::string> texts;
        const auto layer = dialogs->Render();
        for (const auto* button : layer.Children().back().FindAll("button")) {
            const auto classes = button->Find("class");
            if (classes && classes->find("k-preferred") != std::string::npos) texts.push_back(button->InnerText());
        }
        return texts;
    };
    struct Case {
        const char* accept;
        bool destructive;
        const char* expected;
    };
    // An empty accept text makes a notice, whose single button comes from the cancel text.
    const Case cases[] = {{"", false, "OK"}, {"Add", false, "Add"}, {"Delete", true, "Cancel"}};
    for (const Case& c : cases) {
        // The test on *c.accept looks at the first character, which is the terminating zero for
        // "". The first case thus passes "OK" as its cancel text, and the others pass "Cancel".
        Task<bool> answer = dialogs->ShowAlert(*page, {"Title", "Message", c.accept, *c.accept ? "Cancel" : "OK", c.destructive});
        EXPECT_EQ(preferred(), std::vector<std::string>{c.expected}) << c.accept;
        // Button 0 exists in a notice as well as in a question, so this closes the dialog in each
        // case before the prompt opens.
        EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 0)));

        PromptRequest request;
        // The prompt is given an accepting button even in the notice case, so that case expects
        // "Save" here and not its expected text "OK". The destructive case still expects "Cancel".
        request.Accept = *c.accept ? c.accept : "Save";
        request.Cancel = "Cancel";
        request.Destructive = c.destructive;
        Task<std::optional<std::string>> name = dialogs->ShowPrompt(*page, request);
        EXPECT_EQ(preferred(), std::vector<std::string>{c.destructive ? "Cancel" : request.Accept}) << c.accept;
        EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 0)));
    }
    // An action sheet's choices are equal: none is preferred.
    Task<std::string> choice = page->DisplayActionSheet("Photo", "Cancel", "Remove", {"Camera"});
    EXPECT_TRUE(preferred().empty());
    EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 0)));
}

TEST_F(DialogLayerTest, APromptFieldTakesThePlatformFieldSettingsAsTheBrowsersAttributes) {
    // Attributes holds just the pairs to check for a case; the last two cases say nothing about
    // autocorrect or spellcheck.
    struct Case {
        TextFieldSettings Settings;
        std::vector<std::pair<std::string, std::string>> Attributes;
    };
    // Default correction is expected to come out as switched on, and the Social keyboard as the
    // plain "text" input mode. DecimalPad and NumberPad must stay distinct, as "decimal" and
    // "numeric".
    const std::vector<Case> cases = {
        {{TextCapitalization::Words, TextCorrection::Default, KeyboardKind::Social, ReturnKey::Go},
         {{"autocapitalize", "words"}, {"autocorrect", "on"}, {"spellcheck", "true"}, {"inputmode", "text"},
          {"enterkeyhint", "go"}}},
        {{TextCapitalization::None, TextCorrection::Off, KeyboardKind::Email, ReturnKey::Done},
         {{"autocapitalize", "none"}, {"autocorrect", "off"}, {"spellcheck", "false"}, {"inputmode", "email"},
          {"enterkeyhint", "done"}}},
        {{TextCapitalization::AllCharacters, TextCorrection::On, KeyboardKind::DecimalPad, ReturnKey::Next},
         {{"autocapitalize", "characters"}, {"inputmode", "decimal"}, {"enterkeyhint", "next"}}},
        {{TextCapitalization::Sentences, TextCorrection::Default, KeyboardKind::NumberPad, ReturnKey::Default},
         {{"autocapitalize", "sentences"}, {"inputmode", "numeric"}, {"enterkeyhint", "enter"}}},
    };
    for (const auto& [settings, attributes] : cases) {
        PromptRequest request;
        request.Accept = "Save";
        request.Cancel = "Cancel";
        // The field's own settings win over the toolkit's keyboard.
        request.Keyboard = Keyboard::Telephone;
        request.FieldSettings = settings;
        Task<std::optional<std::string>> name = dialogs->ShowPrompt(*page, request);
        const auto layer = dialogs->Render();
        const auto* input = layer.FindAll("input").at(0);
        // The result of Find is compared without being dereferenced, so a missing attribute fails
        // the check instead of being read.
        for (const auto& [attribute, value] : attributes) EXPECT_EQ(input->Find(attribute), value) << attribute;
        EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 0)));
    }
}

TEST_F(DialogLayerTest, ASecretPromptHidesWhatIsTypedAndShowsNoText) {
    PromptRequest request;
    request.Accept = "OK";
    request.Cancel = "Cancel";
    // A secret prompt is given an initial value on purpose, so the search below has something to
    // find if it were drawn.
    request.InitialValue = "never shown";
    request.Secret = true;
    Task<std::optional<std::string>> passphrase = dialogs->ShowPrompt(*page, request);
    const std::string html = RegionHtml("dialog");
    EXPECT_NE(html.find("type=\"password\""), std::string::npos);
    // The search covers the whole dialog region, so the text may not turn up in another attribute
    // or element either.
    EXPECT_EQ(html.find("never shown"), std::string::npos);
    // Hiding concerns the drawing alone: the typed text must still reach the Task unchanged.
    EXPECT_TRUE(screen.Apply(Answer(TopDialog().first, 1, "correct horse")));
    EXPECT_EQ(passphrase.Result(), "correct horse");
}

} // namespace
