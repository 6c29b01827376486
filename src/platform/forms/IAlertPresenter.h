#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Enums.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

class Page;

// A question with one or two buttons. Accept is empty for one button;
// Destructive styles it as an action that destroys something.
struct AlertRequest {
    std::string Title;
    std::string Message;
    std::string Accept;
    std::string Cancel;
    bool Destructive = false;
};

// A choice among buttons; Cancel and Destruction may be empty.
struct ActionSheetRequest {
    std::string Title;
    std::string Cancel;
    std::string Destruction;
    std::vector<std::string> Buttons;
};

// The input settings of the platform's own text field, numbered as the
// platform numbers them; a head passes them to its field as they stand.
enum class TextCapitalization { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class TextCorrection { Default = 0, Off = 1, On = 2 };
enum class KeyboardKind {
    Default = 0, Ascii = 1, NumbersAndPunctuation = 2, Url = 3, NumberPad = 4, PhonePad = 5,
    Email = 7, DecimalPad = 8, Social = 9, WebSearch = 10,
};
enum class ReturnKey { Default = 0, Go = 1, Next = 4, Search = 6, Send = 7, Done = 9 };

struct TextFieldSettings {
    TextCapitalization Capitalization = TextCapitalization::Sentences;
    TextCorrection Correction = TextCorrection::Default;
    KeyboardKind Kind = KeyboardKind::Default;
    ReturnKey Return = ReturnKey::Default;
};

// A question answered with a text.
struct PromptRequest {
    std::string Title;
    std::string Message;
    std::string Accept;
    std::string Cancel;
    std::string Placeholder;
    // -1: no limit.
    int MaxLength = -1;
    forms::Keyboard Keyboard = forms::Keyboard::Default;
    std::string InitialValue;
    // The accepting button warns that it cannot be undone.
    bool Destructive = false;
    // Set: the field takes these in place of Keyboard's.
    std::optional<TextFieldSettings> FieldSettings = std::nullopt;
    // A passphrase: the field hides what is typed and shows no initial text.
    bool Secret = false;
};

// Shows the alerts that pages ask for and hands back the user's answer. The
// platform head registers one in the dependency locator; tests register one
// that they answer themselves.
class IAlertPresenter {
public:
    virtual ~IAlertPresenter() = default;

    // True for accept; a one-button alert answers false.
    virtual async::Task<bool> ShowAlert(Page& page, AlertRequest request) = 0;
    // The text of the chosen button (the cancel text when dismissed).
    virtual async::Task<std::string> ShowActionSheet(Page& page, ActionSheetRequest request) = 0;
    // The entered text; nothing when cancelled.
    virtual async::Task<std::optional<std::string>> ShowPrompt(Page& page, PromptRequest request) = 0;
};

} // namespace platform::forms
