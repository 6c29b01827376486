#pragma once

#include "platform/forms/Animation.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"

#include <memory>
#include <string_view>

namespace kelo {

// The slide-in that the year-segmented list pages share: the list starts
// Offset below its place and moves there, easing out, when its page first
// shows; later appearances find it there already.
struct ListEntrance {
    static constexpr double Offset = 150.0;
    static constexpr std::string_view Duration = "400";

    // Puts the list at its starting place and the slide-in on the page's
    // appearing; yields the storyboard.
    static std::shared_ptr<platform::forms::Storyboard> Attach(platform::forms::Page& page,
                                                               const std::shared_ptr<platform::forms::ListView>& list);
};

} // namespace kelo
