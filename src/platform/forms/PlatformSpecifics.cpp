/*
 * Keeps four presentation settings as attached properties with PlatformSpecifics as their owner,
 * and reads and writes them through the page's GetValue and SetValue. The property names and
 * defaults equal those of PageSettings, but these are separate property objects, so code must use
 * the same class for writing a setting and for reading it. No accessor checks or reacts to a
 * value.
 */
#include "platform/forms/PlatformSpecifics.h"

#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"

namespace platform::forms {

using P = BindableProperty;

const P PlatformSpecifics::LargeTitleDisplayProperty =
    P::CreateAttached<LargeTitleDisplayMode, PlatformSpecifics>("LargeTitleDisplay", LargeTitleDisplayMode::Automatic);
const P PlatformSpecifics::PrefersLargeTitlesProperty =
    P::CreateAttached<bool, PlatformSpecifics>("PrefersLargeTitles", false);
// The type is written forms::ModalPresentationStyle here and in the accessors; a page left alone
// reads FullScreen.
const P PlatformSpecifics::ModalPresentationStyleProperty = P::CreateAttached<forms::ModalPresentationStyle, PlatformSpecifics>(
    "ModalPresentationStyle", forms::ModalPresentationStyle::FullScreen);
const P PlatformSpecifics::UseSafeAreaProperty = P::CreateAttached<bool, PlatformSpecifics>("UseSafeArea", false);

LargeTitleDisplayMode PlatformSpecifics::GetLargeTitleDisplay(const Page& page) {
    return page.GetValue<LargeTitleDisplayMode>(LargeTitleDisplayProperty);
}

void PlatformSpecifics::SetLargeTitleDisplay(Page& page, LargeTitleDisplayMode mode) {
    page.SetValue(LargeTitleDisplayProperty, mode);
}

// The NavigationPage parameter makes this a setting of the stack, and the default of false leaves
// large titles off until asked for.
bool PlatformSpecifics::GetPrefersLargeTitles(const NavigationPage& page) {
    return page.GetValue<bool>(PrefersLargeTitlesProperty);
}

void PlatformSpecifics::SetPrefersLargeTitles(NavigationPage& page, bool value) {
    page.SetValue(PrefersLargeTitlesProperty, value);
}

forms::ModalPresentationStyle PlatformSpecifics::GetModalPresentationStyle(const Page& page) {
    return page.GetValue<forms::ModalPresentationStyle>(ModalPresentationStyleProperty);
}

void PlatformSpecifics::SetModalPresentationStyle(Page& page, forms::ModalPresentationStyle style) {
    page.SetValue(ModalPresentationStyleProperty, style);
}

bool PlatformSpecifics::GetUseSafeArea(const Page& page) {
    return page.GetValue<bool>(UseSafeAreaProperty);
}

void PlatformSpecifics::SetUseSafeArea(Page& page, bool value) {
    page.SetValue(UseSafeAreaProperty, value);
}

} // namespace platform::forms
