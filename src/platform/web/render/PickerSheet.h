#pragma once

#include "platform/web/render/Html.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::web {

struct WebEvent;

// The sheet through which the owner hands the program files: a browser
// opens its file chooser only inside a tap, and the sheet's Choose button
// (a file input) is that tap. One pick at a time, over everything but the
// banners. The browser uploads the chosen files to /upload/{pick id} and
// closes the sheet with a "pick-cancel" event naming the pick's id.
class PickerSheet {
public:
    struct Pick {
        // A protocol id: the upload's address and the events' id.
        std::string Id;
        std::string Title;
        // The file input's accept list.
        std::string Accept;
        bool Multiple = false;
        // Opens the camera on a phone.
        bool Capture = false;
        std::string ChooseText;
        std::string CancelText;
        // What the sheet says when the program refuses the files: too large
        // or too many (413), of a type it does not take (415), anything else.
        std::string TooLargeText;
        std::string UnsupportedText;
        std::string FailedText;
    };

    // Shows the pick in place of any other; the other's cancelled step is not
    // run (whoever replaces a pick settles the old one).
    void Show(Pick pick, std::function<void()> cancelled);
    // Closes the pick when it is the one shown.
    void Close(const std::string& pickId);
    const std::optional<Pick>& Shown() const noexcept { return shown_; }

    // The "picker" region.
    Node Render() const;

    // The owner's Cancel: closes the shown pick and runs its cancelled step;
    // false for another pick or none.
    bool Cancel(const WebEvent& event);

private:
    std::optional<Pick> shown_;
    std::function<void()> cancelled_;
};

} // namespace platform::web
