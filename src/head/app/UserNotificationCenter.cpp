/*
 * Shows the program's notifications as banners and keeps the badge number, calling the changed
 * callback, where one is set, so that the screen follows.
 */
#include "head/app/UserNotificationCenter.h"

#include "platform/web/render/BannerLayer.h"

#include <algorithm>
#include <utility>

namespace kelo::head {

UserNotificationCenter::UserNotificationCenter(platform::web::BannerLayer& banners, std::function<void()> changed)
    : banners_(banners), changed_(std::move(changed)) {}

void UserNotificationCenter::Present(const UserNotification& notification) {
    const int options = UserNotificationCenterDelegate::WillPresentNotification(notification);
    if (options & UserNotificationCenterDelegate::AlertOption) banners_.Show(notification.Title, notification.Body);
    if ((options & UserNotificationCenterDelegate::BadgeOption) && notification.Badge)
        badge_ = std::max(*notification.Badge, 0);
    // Called even when the badge stays the same, unlike SetBadgeNumber, which returns early on an
    // equal number after raising negatives to 0.
    if (changed_) changed_();
}

void UserNotificationCenter::SetBadgeNumber(int number) {
    const int badge = std::max(number, 0);
    if (badge == badge_) return;
    badge_ = badge;
    if (changed_) changed_();
}

} // namespace kelo::head
