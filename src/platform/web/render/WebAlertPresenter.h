#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/web/render/Html.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::web {

struct WebEvent;

// The dialog layer: alerts, action sheets and prompts as positioned
// role=dialog layers over everything else, the newest on top. The browser
// answers the top dialog with an "alert" event: id = the dialog's id ("dN"),
// number = the index of the pressed button (data-button), text = a prompt's
// text. The first answer completes the question; later ones find it gone.
class WebAlertPresenter final : public forms::IAlertPresenter {
public:
    async::Task<bool> ShowAlert(forms::Page& page, forms::AlertRequest request) override;
    async::Task<std::string> ShowActionSheet(forms::Page& page, forms::ActionSheetRequest request) override;
    async::Task<std::optional<std::string>> ShowPrompt(forms::Page& page, forms::PromptRequest request) override;

    bool HasOpen() const noexcept { return !open_.empty(); }

    // The "dialog" region.
    Node Render() const;

    // Answers the top dialog; false (nothing happens) for another dialog, a
    // button it does not have, or when none is open.
    bool Answer(const WebEvent& event);

private:
    struct Alert {
        forms::AlertRequest Request;
        async::TaskCompletionSource<bool> Answer;
    };
    struct ActionSheet {
        forms::ActionSheetRequest Request;
        async::TaskCompletionSource<std::string> Answer;
    };
    struct Prompt {
        forms::PromptRequest Request;
        async::TaskCompletionSource<std::optional<std::string>> Answer;
    };
    struct Dialog {
        std::uint64_t Id;
        std::variant<Alert, ActionSheet, Prompt> Question;
    };

    std::vector<Dialog> open_;
    std::uint64_t lastId_ = 0;
};

} // namespace platform::web
