/*
 * Keeps the questions put to the user in open_, draws them as dialogs and completes their tasks
 * when answers arrive. Each Show method pushes a question with its completion source and hands
 * back the task; Render draws the questions in the order they were asked; Answer takes the last
 * one off and sets its result. The markup carries only button indexes, so Render and Answer both
 * build their list with ButtonsOf, which must give the same order for the same request.
 */
#include "platform/web/render/WebAlertPresenter.h"

#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "platform/web/render/ElementRenderer.h"

#include <utility>

namespace platform::web {
namespace {

namespace attr = wire::attr;

using namespace platform::forms;

// More than a look: Answer takes Cancel to mean false for an alert and no text for a prompt.
enum class ButtonStyle { Default, Cancel, Destructive };

struct Button {
    std::string Text;
    ButtonStyle Style;
    // The answer the owner most likely wants: drawn bold and focused when
    // the dialog opens. The accepting answer, unless it destroys something.
    bool Preferred;
};

// The buttons in the order they are drawn; an answer names one by index.
std::vector<Button> ButtonsOf(const AlertRequest& request) {
    // An alert without an accept text has the cancel button alone, which is then the preferred
    // one. With both texts and Destructive set, Cancel is index 0 and preferred, and the accepting
    // button is index 1.
    const bool acceptPreferred = !request.Accept.empty() && !request.Destructive;
    std::vector<Button> buttons{{request.Cancel, ButtonStyle::Cancel, !acceptPreferred}};
    if (!request.Accept.empty())
        buttons.push_back({request.Accept, request.Destructive ? ButtonStyle::Destructive : ButtonStyle::Default,
                           acceptPreferred});
    return buttons;
}

// Empty texts get no button, so the indexes close up: two plain buttons and a cancel text without
// a destructive one put Cancel at index 2. None is preferred.
std::vector<Button> ButtonsOf(const ActionSheetRequest& request) {
    std::vector<Button> buttons;
    for (const std::string& text : request.Buttons) buttons.push_back({text, ButtonStyle::Default, false});
    if (!request.Destruction.empty()) buttons.push_back({request.Destruction, ButtonStyle::Destructive, false});
    if (!request.Cancel.empty()) buttons.push_back({request.Cancel, ButtonStyle::Cancel, false});
    return buttons;
}

// Both buttons are there even if their texts are empty, so index 0 is Cancel and index 1 accepts.
std::vector<Button> ButtonsOf(const PromptRequest& request) {
    return {{request.Cancel, ButtonStyle::Cancel, request.Destructive},
            {request.Accept, request.Destructive ? ButtonStyle::Destructive : ButtonStyle::Default,
             !request.Destructive}};
}

// The first `limit` characters (code points) of a UTF-8 text.
// A dialog's id in the markup and in the answers. Appended rather than
// concatenated: g++ 12 warns wrongly (-Wrestrict) about "d" + std::string.
std::string DialogId(std::uint64_t id) {
    std::string text = "d";
    text += std::to_string(id);
    return text;
}

// Counts the bytes that start a character and skips continuation bytes (10xxxxxx), so a cut never
// splits a character. With limit 2, "añb" (four bytes) is cut at byte 3, where "b" would be the
// third character, leaving "añ". A negative limit means no limit.
std::string Truncated(std::string text, int limit) {
    if (limit < 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// The index written on each button is what comes back as the event's number, so the buttons must
// be drawn in the order of the list.
void AddButtons(const std::vector<Button>& buttons, Node& dialog) {
    Node& row = dialog.Add(Node("div"));
    row.Class("k-dialog-buttons");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Node& button = row.Add(Node("button"));
        button.Attr("type", "button").Class("k-dialog-button").Attr(attr::Button, std::to_string(i));
        switch (buttons[i].Style) {
        case ButtonStyle::Default: button.Class("k-default"); break;
        case ButtonStyle::Cancel: button.Class("k-cancel"); break;
        case ButtonStyle::Destructive: button.Class("k-destructive"); break;
        }
        if (buttons[i].Preferred) button.Class("k-preferred");
        button.AddText(buttons[i].Text);
    }
}

// The platform field's settings as the browser's attributes for them.
void AddFieldSettings(const TextFieldSettings& settings, Node& input) {
    // The value for Sentences, whose case below therefore changes nothing; mode and enter start
    // from their defaults in the same way.
    std::string_view capitalize = "sentences";
    switch (settings.Capitalization) {
    case TextCapitalization::None: capitalize = "none"; break;
    case TextCapitalization::Words: capitalize = "words"; break;
    case TextCapitalization::Sentences: break;
    case TextCapitalization::AllCharacters: capitalize = "characters"; break;
    }
    // The platform corrects unless told not to; a browser may not, unless told to.
    const bool correct = settings.Correction != TextCorrection::Off;
    std::string_view mode = "text";
    switch (settings.Kind) {
    case KeyboardKind::Url: mode = "url"; break;
    case KeyboardKind::NumberPad: mode = "numeric"; break;
    case KeyboardKind::PhonePad: mode = "tel"; break;
    case KeyboardKind::Email: mode = "email"; break;
    case KeyboardKind::DecimalPad: mode = "decimal"; break;
    case KeyboardKind::WebSearch: mode = "search"; break;
    case KeyboardKind::Default:
    case KeyboardKind::Ascii:
    case KeyboardKind::NumbersAndPunctuation:
    case KeyboardKind::Social: break;
    }
    std::string_view enter = "enter";
    switch (settings.Return) {
    case ReturnKey::Default: break;
    case ReturnKey::Go: enter = "go"; break;
    case ReturnKey::Next: enter = "next"; break;
    case ReturnKey::Search: enter = "search"; break;
    case ReturnKey::Send: enter = "send"; break;
    case ReturnKey::Done: enter = "done"; break;
    }
    input.Attr("autocapitalize", capitalize)
        .Attr("autocorrect", correct ? "on" : "off")
        .Attr("spellcheck", correct ? "true" : "false")
        .Attr("inputmode", mode)
        .Attr("enterkeyhint", enter);
}

// The title and message get ids derived from the dialog's, such as "d3-title" and "d3-message",
// which a prompt's input refers to in aria-labelledby. An empty one gets no element, so nothing
// may refer to its id then.
Node DialogNode(std::uint64_t id, std::string_view kind, const std::string& title, const std::string& message) {
    Node dialog("div");
    dialog.Attr("id", DialogId(id)).Class("k-dialog").Attr("role", "alertdialog").Attr("aria-modal", "true");
    dialog.Attr(attr::Kind, std::string(kind));
    // Named by its title, else by its message.
    if (!title.empty() || !message.empty()) dialog.Attr("aria-label", title.empty() ? message : title);
    if (!title.empty()) dialog.AddElement("h2", title).Class("k-dialog-title").Attr("id", DialogId(id) + "-title");
    if (!message.empty()) dialog.AddElement("p", message).Class("k-dialog-message").Attr("id", DialogId(id) + "-message");
    return dialog;
}

} // namespace

async::Task<bool> WebAlertPresenter::ShowAlert(Page&, AlertRequest request) {
    Alert alert{std::move(request), {}};
    // Taken before the alert, with its completion source, is moved into open_; after the move the
    // local one must not be used. The other two Show methods keep the same order.
    auto task = alert.Answer.Task();
    open_.push_back({++lastId_, std::move(alert)});
    return task;
}

async::Task<std::string> WebAlertPresenter::ShowActionSheet(Page&, ActionSheetRequest request) {
    ActionSheet sheet{std::move(request), {}};
    auto task = sheet.Answer.Task();
    open_.push_back({++lastId_, std::move(sheet)});
    return task;
}

// The task yields no value when the prompt is cancelled, which differs from an empty text that was
// accepted.
async::Task<std::optional<std::string>> WebAlertPresenter::ShowPrompt(Page&, PromptRequest request) {
    Prompt prompt{std::move(request), {}};
    auto task = prompt.Answer.Task();
    open_.push_back({++lastId_, std::move(prompt)});
    return task;
}

Node WebAlertPresenter::Render() const {
    Node layer("div");
    layer.Attr(attr::Region, wire::region::Dialog);
    // Later dialogs come later in the markup; the last is the one Answer accepts an event for.
    for (const Dialog& open : open_) {
        if (const auto* alert = std::get_if<Alert>(&open.Question)) {
            Node& dialog = layer.Add(DialogNode(open.Id, "alert", alert->Request.Title, alert->Request.Message));
            AddButtons(ButtonsOf(alert->Request), dialog);
        } else if (const auto* sheet = std::get_if<ActionSheet>(&open.Question)) {
            Node& dialog = layer.Add(DialogNode(open.Id, "sheet", sheet->Request.Title, {}));
            AddButtons(ButtonsOf(sheet->Request), dialog);
        } else if (const auto* prompt = std::get_if<Prompt>(&open.Question)) {
            const PromptRequest& request = prompt->Request;
            Node& dialog = layer.Add(DialogNode(open.Id, "prompt", request.Title, request.Message));
            Node& input = dialog.Add(Node("input"));
            input.Class("k-dialog-input");
            // The question it answers names it: the message, else the title.
            if (!request.Message.empty()) input.Attr("aria-labelledby", DialogId(open.Id) + "-message");
            else if (!request.Title.empty()) input.Attr("aria-labelledby", DialogId(open.Id) + "-title");
            // The initial value of a secret prompt is not written into the markup.
            if (request.Secret) input.Attr("type", "password").Attr("autocomplete", "current-password");
            else input.Attr("type", "text").Attr("value", request.InitialValue);
            // Field settings, when given, decide the input mode and request.Keyboard is not looked
            // at.
            if (request.FieldSettings)
                AddFieldSettings(*request.FieldSettings, input);
            else if (const auto mode = InputMode(request.Keyboard); !mode.empty())
                input.Attr("inputmode", std::string(mode));
            if (!request.Placeholder.empty()) input.Attr("placeholder", request.Placeholder);
            // Zero is a real limit and is written; a negative one means none and leaves the
            // attribute off. Answer applies the same limit to the text that arrives.
            if (request.MaxLength >= 0) input.Attr("maxlength", std::to_string(request.MaxLength));
            AddButtons(ButtonsOf(request), dialog);
        }
    }
    return layer;
}

bool WebAlertPresenter::Answer(const WebEvent& event) {
    // Only the last question can be answered: with "d3" and "d4" open, an event for "d3" is turned
    // down until "d4" is gone. A repeated answer fails here too, as ids are not used again.
    if (open_.empty() || event.id != DialogId(open_.back().Id) || !event.number) return false;
    const auto buttons = std::visit([](const auto& question) { return ButtonsOf(question.Request); }, open_.back().Question);
    // The sign is checked before the cast below, which would turn a negative number into a huge
    // index.
    if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(buttons.size())) return false;
    // Refers into the local list, not into the question, so it stays valid after the question is
    // moved out and popped.
    const Button& pressed = buttons[static_cast<std::size_t>(*event.number)];
    // Taken off the layer before it is answered: the answer resumes the
    // page's code at once, which may ask the next question.
    auto question = std::move(open_.back().Question);
    open_.pop_back();
    if (auto* alert = std::get_if<Alert>(&question)) {
        // Both the default and the destructive style count as accepting.
        alert->Answer.SetResult(pressed.Style != ButtonStyle::Cancel);
    } else if (auto* sheet = std::get_if<ActionSheet>(&question)) {
        // A sheet answers with the button's text, for Cancel as well, so buttons with equal texts
        // look the same to the caller.
        sheet->Answer.SetResult(pressed.Text);
    } else if (auto* prompt = std::get_if<Prompt>(&question)) {
        std::optional<std::string> text;
        if (pressed.Style != ButtonStyle::Cancel) text = Truncated(event.text, prompt->Request.MaxLength);
        prompt->Answer.SetResult(std::move(text));
    }
    return true;
}

} // namespace platform::web
