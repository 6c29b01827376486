#pragma once

#include "platform/web/render/Html.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

struct WebEvent;

// Notifications shown over the screen while the program is in front: each a
// title and a text, the newest first, until the owner taps it away. The
// browser closes one with a "banner" event naming its id ("bN"). Only the
// newest few stay: a stack no one reads is no use.
class BannerLayer {
public:
    static constexpr std::size_t MaxShown = 3;

    void Show(std::string title, std::string body);
    bool HasOpen() const noexcept { return !shown_.empty(); }

    // The "banner" region.
    Node Render() const;

    // Closes the banner the event names; false when it is not shown.
    bool Dismiss(const WebEvent& event);

private:
    struct Banner {
        std::uint64_t Id;
        std::string Title;
        std::string Body;
    };

    // Oldest first.
    std::vector<Banner> shown_;
    std::uint64_t lastId_ = 0;
};

} // namespace platform::web
