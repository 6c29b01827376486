#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

namespace kelo {

// About the logbook: a title, fifteen sections of heading and paragraph and
// a button that writes a mail to the makers.
class InfoTextPage : public platform::forms::ContentPage {
public:
    // Where the button's mail goes and what it is about; the same in every language.
    static constexpr const char* MailRecipient = "support@kelo.example";
    static constexpr const char* MailSubject = "Kelo logbook";

    InfoTextPage();

private:
    // Opens the mail composer; without one the owner is told so.
    platform::async::Task<> WriteMailAsync();
};

} // namespace kelo
