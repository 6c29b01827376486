#include "shared/ui/MenuNavigationPages.h"

namespace kelo {

const platform::forms::BindableProperty MenuPageKinds::KindProperty =
    platform::forms::BindableProperty::CreateAttached<MenuPageKind, MenuPageKinds>("MenuPageKind", MenuPageKind::None);

MenuPageKind MenuPageKinds::Get(const platform::forms::BindableObject& page) {
    return page.GetValue<MenuPageKind>(KindProperty);
}

void MenuPageKinds::Set(platform::forms::BindableObject& page, MenuPageKind kind) { page.SetValue(KindProperty, kind); }

} // namespace kelo
