/*
 * Registers four attached properties and gives typed access to them on a page. The setters and
 * getters pass straight through to the page's SetValue and GetValue, so the class holds no state
 * beyond the static property objects, and nothing here acts on a stored value. Each getter names
 * the type its property was created with, so changing a property's type means changing its
 * accessors too.
 */
#include "platform/forms/PageSettings.h"

#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"

namespace platform::forms {

using P = BindableProperty;

const P PageSettings::LargeTitleDisplayProperty =
    P::CreateAttached<LargeTitleDisplayMode, PageSettings>("LargeTitleDisplay", LargeTitleDisplayMode::Automatic);
const P PageSettings::PrefersLargeTitlesProperty =
    P::CreateAttached<bool, PageSettings>("PrefersLargeTitles", false);
// A page without a setting reads as FullScreen, not as the enum's Automatic member.
const P PageSettings::ModalPresentationStyleProperty = P::CreateAttached<forms::ModalPresentationStyle, PageSettings>(
    "ModalPresentationStyle", forms::ModalPresentationStyle::FullScreen);
const P PageSettings::UseSafeAreaProperty = P::CreateAttached<bool, PageSettings>("UseSafeArea", false);

LargeTitleDisplayMode PageSettings::GetLargeTitleDisplay(const Page& page) {
    return page.GetValue<LargeTitleDisplayMode>(LargeTitleDisplayProperty);
}

void PageSettings::SetLargeTitleDisplay(Page& page, LargeTitleDisplayMode mode) {
    page.SetValue(LargeTitleDisplayProperty, mode);
}

// Takes a NavigationPage because the preference belongs to the stack; a single page has
// LargeTitleDisplay instead.
bool PageSettings::GetPrefersLargeTitles(const NavigationPage& page) {
    return page.GetValue<bool>(PrefersLargeTitlesProperty);
}

void PageSettings::SetPrefersLargeTitles(NavigationPage& page, bool value) {
    page.SetValue(PrefersLargeTitlesProperty, value);
}

forms::ModalPresentationStyle PageSettings::GetModalPresentationStyle(const Page& page) {
    return page.GetValue<forms::ModalPresentationStyle>(ModalPresentationStyleProperty);
}

void PageSettings::SetModalPresentationStyle(Page& page, forms::ModalPresentationStyle style) {
    page.SetValue(ModalPresentationStyleProperty, style);
}

bool PageSettings::GetUseSafeArea(const Page& page) {
    return page.GetValue<bool>(UseSafeAreaProperty);
}

void PageSettings::SetUseSafeArea(Page& page, bool value) {
    page.SetValue(UseSafeAreaProperty, value);
}

} // namespace platform::forms
