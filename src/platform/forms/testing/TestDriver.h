#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Application.h"
#include "platform/forms/Element.h"
#include "platform/forms/Page.h"
#include "platform/forms/RendererRegistry.h"
#include "platform/forms/testing/TestAlertPresenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {

// One thing a person can do to elements, per element kind: the action of
// the element's kind or of its nearest base kind that has one. An action
// answers false when it does not take the request (a double tap on a
// button, an item a picker does not offer).
template <class... Args>
class KindActions {
public:
    using Action = std::function<bool(Element&, Args...)>;

    // The action for Kind and the kinds that extend it; it gets the element as a Kind.
    template <class Kind, class F>
    void Register(F action) {
        registry_.template Register<Kind>([action = std::move(action)](Element& element, Args... args) {
            return action(static_cast<Kind&>(element), args...);
        });
    }
    // Null when no kind on the element's way up has one.
    const Action* Find(const Element& element) const { return registry_.Find(element); }

private:
    RendererRegistry<Action> registry_;
};

// What the driver can do, kind by kind. The toolkit's controls come
// registered; an application registers its own controls' actions here.
struct DriverActions {
    // A tap with this number of taps. What no action takes goes to the
    // element's tap gestures (or its nearest ancestor's), else to its row.
    KindActions<int /*taps*/> Tap;
    // Picks the item shown with this text.
    KindActions<std::string_view /*itemText*/> Select;
    // Turns on or off.
    KindActions<bool /*on*/> Toggle;
};

// Drives an application's pages as a person would: finds what is on screen
// by automation id or by its text, taps, types, picks, answers alerts and
// goes back. Only the shown part of the tree counts: the top page (the top
// modal page, else the main page), within containers only the page they
// show, within a carousel only the item on screen, and no hidden element. After each action the main dispatcher runs
// until it is idle, so that work the action posted has happened.
//
// The driver registers its alert presenter in the dependency locator for
// its lifetime; while an alert is open, nothing under it can be touched.
// Failures are InvalidOperationException (nothing found, element disabled,
// an alert open) with the dump of the screen in the message.
class TestDriver {
public:
    explicit TestDriver(Application& app);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    TestAlertPresenter& Alerts() noexcept { return *alerts_; }
    DriverActions& Actions() noexcept { return actions_; }

    // The page the person looks at: the top page and, inside it, the page
    // each container shows, down to the innermost.
    Page& CurrentPage() const;

    // The first shown element whose automation id is the query, else the
    // first whose Text, Title or Detail is; null when none is.
    Element* TryFind(std::string_view idOrText) const;
    Element& Find(std::string_view idOrText) const;
    // The same among elements of kind T.
    template <class T>
    T& Find(std::string_view idOrText) const {
        auto* found = Search(idOrText, [](const Element& element) { return KindCast<T>(&element) != nullptr; });
        if (!found) Fail("Nothing of the kind " + std::string(T::StaticKind.Name()) + " shows " + std::string(idOrText));
        return *KindCast<T>(found);
    }
    bool IsShown(std::string_view idOrText) const { return TryFind(idOrText) != nullptr; }

    // A button, a menu or toolbar item, or a view with tap gestures (its own
    // or, as a finger would hit them, its nearest ancestor's) with this
    // number of taps; else the list or table row the element lies in.
    void Tap(std::string_view idOrText, int taps = 1);
    // Opens the context actions of the row that shows the element and
    // chooses the one with this text.
    void ChooseContextAction(std::string_view rowIdOrText, std::string_view action);
    // Types into an entry or editor: its text becomes the given text.
    void EnterText(std::string_view idOrText, std::string text);
    // Picks the item shown with this text (in a picker).
    void Select(std::string_view idOrText, std::string_view itemText);
    // Turns a switch or check box on or off.
    void SetToggled(std::string_view idOrText, bool on);
    void SetDate(std::string_view idOrText, core::DateTime date);
    void SetTime(std::string_view idOrText, core::TimeSpan time);
    // Chooses the segment at the index of a segmented control.
    void ChooseSegment(std::string_view idOrText, int index);
    // Swipes a carousel to the item at the position.
    void SetCarouselPosition(std::string_view idOrText, int position);
    // Ends every running animation at once, as if its time had passed.
    void FinishAnimations();
    // Makes the tab with this title current on the shown tabbed page.
    void SelectTab(std::string_view title);

    // Presses a button of the open alert or action sheet by its text.
    void Press(const std::string& button);
    // Answers the open prompt with a text, or cancels it with nothing.
    void AnswerPrompt(std::optional<std::string> text);

    // The back button: the shown page may handle it; otherwise a navigation
    // stack pops, or else the top modal page closes. False when nothing
    // happened (the program would go to the background).
    bool GoBack();

    // The whole application's tree, then the open alert, if any.
    std::string Dump() const;

private:
    using Predicate = std::function<bool(const Element&)>;

    Element* Search(std::string_view idOrText, const Predicate& kind) const;
    // The shown elements in tree order.
    std::vector<Element*> ShownElements() const;
    // Something a person can touch: no alert over it, enabled.
    void RequireTouchable(const Element& element) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    void Settle();

    Application& app_;
    std::shared_ptr<TestAlertPresenter> alerts_;
    DriverActions actions_;
};

} // namespace platform::forms
