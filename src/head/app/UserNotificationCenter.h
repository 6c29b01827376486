#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::web {
class BannerLayer;
}

namespace kelo::head {

// A notification of the program's own, such as a reminder coming due.
struct UserNotification {
    std::string Title;
    std::string Body;
    // The number the program's icon shows with it; none leaves the icon as it is.
    std::optional<int> Badge;
};

// What the notification centre asks before it shows a notification while
// the program is in front: every notification shows in full, with its
// badge, its sound and its banner; the notification itself is not looked at.
struct UserNotificationCenterDelegate {
    static constexpr int BadgeOption = 1;
    static constexpr int SoundOption = 2;
    static constexpr int AlertOption = 4;

    static int WillPresentNotification(const UserNotification&) noexcept {
        return BadgeOption | SoundOption | AlertOption;
    }
};

// Where the program's notifications appear while a tab shows it: a banner
// over the screen of every tab, and the number on the installed program's
// icon (the browser's app badge, where it has one). A sound would go to the
// tab whose tap caused it, and no tap causes a notification, so there is none.
// Main thread only.
class UserNotificationCenter {
public:
    // `changed` asks for the screen to be drawn again.
    UserNotificationCenter(platform::web::BannerLayer& banners, std::function<void()> changed);

    void Present(const UserNotification& notification);

    int BadgeNumber() const noexcept { return badge_; }
    // Negative numbers count as 0.
    void SetBadgeNumber(int number);

private:
    platform::web::BannerLayer& banners_;
    std::function<void()> changed_;
    int badge_ = 0;
};

} // namespace kelo::head
