#pragma once

#include "platform/forms/BindableProperty.h"

namespace platform::forms {

class NavigationPage;
class Page;

// How a page's title shows in the navigation bar of a phone head.
enum class LargeTitleDisplayMode { Automatic = 0, Always = 1, Never = 2 };

// How a modally pushed page covers the one under it.
enum class ModalPresentationStyle { FullScreen = 0, FormSheet = 1, Automatic = 2, OverFullScreen = 3, PageSheet = 4 };

// Page settings that only a platform head acts on. The toolkit keeps them
// as attached properties on the page, and a head reads them when it
// presents the page; a head without such a presentation ignores them.
class PageSettings {
public:
    static const BindableProperty LargeTitleDisplayProperty;
    static LargeTitleDisplayMode GetLargeTitleDisplay(const Page& page);
    static void SetLargeTitleDisplay(Page& page, LargeTitleDisplayMode mode);

    // Whether the pages of the stack show large titles unless they say otherwise.
    static const BindableProperty PrefersLargeTitlesProperty;
    static bool GetPrefersLargeTitles(const NavigationPage& page);
    static void SetPrefersLargeTitles(NavigationPage& page, bool value);

    static const BindableProperty ModalPresentationStyleProperty;
    static forms::ModalPresentationStyle GetModalPresentationStyle(const Page& page);
    static void SetModalPresentationStyle(Page& page, forms::ModalPresentationStyle style);

    // Whether the page keeps its content inside the screen's safe area
    // (clear of notches and system bars) instead of drawing to the edges.
    static const BindableProperty UseSafeAreaProperty;
    static bool GetUseSafeArea(const Page& page);
    static void SetUseSafeArea(Page& page, bool value);
};

} // namespace platform::forms
