/*
 * Finds elements in the shown part of the page tree and acts on them as user input would. An
 * action usually looks up its element, checks that it can be touched, applies a registered
 * per-kind action or a direct call on the control, and then lets the main dispatcher settle. Each
 * lookup gathers the shown elements afresh from the top page, so it sees what the previous action
 * changed. The driver's own failures go through Fail, which adds a dump of the application to the
 * exception.
 */
#include "platform/forms/testing/TestDriver.h"

#include "platform/async/Dispatcher.h"
#include "platform/async/FireAndForget.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Animation.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/testing/TreeDump.h"
#include "platform/forms/VisualElement.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::forms {
namespace {

// Properties are looked up by name at run time, so this works for any kind of element; a kind that
// lacks one of them just moves on to the next name.
bool HasText(const Element& element, std::string_view text) {
    for (const std::string_view name : std::array{std::string_view("Text"), std::string_view("Title"),
                                                  std::string_view("Detail")}) {
        const auto* property = BindableProperty::Find(element, name);
        if (!property) continue;
        if (element.GetValue(*property).ToText() == text) return true;
    }
    return false;
}

bool IsHidden(const Element& element) {
    const auto* visual = KindCast<VisualElement>(&element);
    return visual && !visual->IsVisible();
}

// An element that is neither a visual nor a menu item has no enabled state to ask for here and
// counts as enabled.
bool IsDisabled(const Element& element) {
    if (const auto* visual = KindCast<VisualElement>(&element)) return !visual->IsEnabled();
    if (const auto* item = KindCast<MenuItem>(&element)) return !item->IsEnabled();
    return false;
}

// A row's context actions show only when the person asks for them.
bool IsContextAction(const Element& element) {
    return KindCast<MenuItem>(&element) && KindCast<Cell>(element.Parent());
}

// Returning before the children are visited drops the whole subtree of a hidden element. Parents
// are added before their children, so when both match a query the outer one is found first.
void CollectShown(Element& element, std::vector<Element*>& shown) {
    if (IsHidden(element) || IsContextAction(element)) return;
    shown.push_back(&element);
    const auto* page = KindCast<Page>(&element);
    // Null for an element that is not a page and for a page that shows no inner page; the filter
    // on child pages below is then off.
    Page* shownChild = page ? page->ShownChild() : nullptr;
    const auto* carousel = KindCast<CarouselView>(&element);
    for (Element* child : element.LogicalChildren()) {
        // A container shows one of its pages, a carousel one of its items;
        // the others are out of sight.
        if (shownChild && KindCast<Page>(child) && child != shownChild) continue;
        if (carousel && KindCast<View>(child) && child != carousel->CurrentView()) continue;
        CollectShown(*child, shown);
    }
}

// What a person does to the toolkit's own controls.
void RegisterStockActions(DriverActions& actions) {
    // A refused tap is not yet an error: on false, Tap goes on to the element's gestures and, for
    // a single tap, to its row.
    actions.Tap.Register<Button>([](Button& button, int taps) {
        if (taps != 1) return false;
        button.SendClicked();
        return true;
    });
    actions.Tap.Register<MenuItem>([](MenuItem& item, int taps) { return taps == 1 && item.Activate(); });
    actions.Select.Register<Picker>([](Picker& picker, std::string_view itemText) {
        const auto& items = picker.Items();
        const auto found = std::find(items.begin(), items.end(), itemText);
        if (found == items.end()) return false;
        // The position in the item list becomes the selected index: for Red, Green, Blue the text
        // "Green" sets 1. When two items have the same text, the first is selected.
        picker.SetValueFromPlatform(Picker::SelectedIndexProperty, static_cast<int>(found - items.begin()));
        return true;
    });
    actions.Toggle.Register<Switch>([](Switch& toggle, bool on) {
        toggle.SetValueFromPlatform(Switch::IsToggledProperty, on);
        return true;
    });
    actions.Toggle.Register<CheckBox>([](CheckBox& box, bool on) {
        box.SetValueFromPlatform(CheckBox::IsCheckedProperty, on);
        return true;
    });
}

} // namespace

TestDriver::TestDriver(Application& app) : app_(app), alerts_(std::make_shared<TestAlertPresenter>()) {
    // The stock actions go in before a caller can reach Actions(), so an application's own
    // registrations come after them.
    RegisterStockActions(actions_);
    core::DependencyService::Register<IAlertPresenter>(alerts_);
}

TestDriver::~TestDriver() {
    // Another presenter may have been registered since, for example by a second driver. It is left
    // in place; only this driver's own presenter is removed.
    if (core::DependencyService::TryGet<IAlertPresenter>() == alerts_) core::DependencyService::Unregister<IAlertPresenter>();
}

Page& TestDriver::CurrentPage() const {
    Page* page = app_.TopPage().get();
    // Fail does not return, so the page is not null in the loop below.
    if (!page) Fail("The application shows no page");
    while (Page* inner = page->ShownChild()) page = inner;
    return *page;
}

std::vector<Element*> TestDriver::ShownElements() const {
    std::vector<Element*> shown;
    if (const auto top = app_.TopPage()) CollectShown(*top, shown);
    return shown;
}

// Two passes over one list let an id win over a text wherever they stand. If a label with the text
// "save" comes before a button with the id "save", the button is found. The kind is tested in both
// passes, so a match of the wrong kind does not end the search.
Element* TestDriver::Search(std::string_view idOrText, const Predicate& kind) const {
    const auto shown = ShownElements();
    for (Element* element : shown)
        if (element->AutomationId() == idOrText && kind(*element)) return element;
    for (Element* element : shown)
        if (HasText(*element, idOrText) && kind(*element)) return element;
    return nullptr;
}

Element* TestDriver::TryFind(std::string_view idOrText) const {
    return Search(idOrText, [](const Element&) { return true; });
}

Element& TestDriver::Find(std::string_view idOrText) const {
    auto* found = TryFind(idOrText);
    if (!found) Fail("Nothing shown has the id or text \"" + std::string(idOrText) + "\"");
    return *found;
}

void TestDriver::RequireTouchable(const Element& element) const {
    // The alert is tested first, so while one is open it is reported even for a disabled element.
    if (alerts_->HasPending()) Fail("An alert is open: " + alerts_->DescribePending());
    if (IsDisabled(element)) Fail(TreeDump::Describe(element) + " is disabled");
}

void TestDriver::Tap(std::string_view idOrText, int taps) {
    Element& element = Find(idOrText);
    RequireTouchable(element);
    // Each kind of touchable element answers a tap its own way; what has no
    // way of its own passes the tap to the row it lies in.
    const auto* action = actions_.Tap.Find(element);
    // An action that answers false is treated the same as no action at all.
    const bool taken = action && (*action)(element, taps);
    if (!taken && !SendTapGestures(element, taps)) {
        // Only a single tap falls through to the row. Two taps on a label without a matching
        // gesture fail as "does not react to 2 tap(s)", even when the label lies in a row.
        Cell* row = taps == 1 ? RowOf(element) : nullptr;
        if (!row) Fail(TreeDump::Describe(element) + " does not react to " + std::to_string(taps) + " tap(s)");
        if (!TapRow(*row)) Fail(TreeDump::Describe(*row) + " is disabled");
    }
    Settle();
}

void TestDriver::ChooseContextAction(std::string_view rowIdOrText, std::string_view action) {
    Element& element = Find(rowIdOrText);
    RequireTouchable(element);
    Cell* row = RowOf(element);
    if (!row) Fail(TreeDump::Describe(element) + " is not in a row");
    // The actions are read from the row itself, because CollectShown leaves out menu items under a
    // cell and Find would not reach them. The first action with the given text is used.
    const auto& actions = row->ContextActions();
    for (std::size_t index = 0; index < actions.Count(); ++index) {
        if (actions[index]->Text() != action) continue;
        if (!row->ActivateContextAction(index)) Fail("\"" + std::string(action) + "\" is disabled");
        Settle();
        return;
    }
    Fail(TreeDump::Describe(*row) + " offers no action \"" + std::string(action) + "\"");
}

void TestDriver::EnterText(std::string_view idOrText, std::string text) {
    // Searching by kind passes over other elements with the same text: if a label and an entry
    // both show "Anna", the entry is the one found.
    auto& input = Find<InputView>(idOrText);
    RequireTouchable(input);
    input.SetValueFromPlatform(InputView::TextProperty, std::move(text));
    Settle();
}

void TestDriver::Select(std::string_view idOrText, std::string_view itemText) {
    Element& element = Find(idOrText);
    RequireTouchable(element);
    const auto* action = actions_.Select.Find(element);
    if (!action) Fail(TreeDump::Describe(element) + " offers no items to select");
    // The action exists but refused the text. This gets its own message, apart from the case above
    // where the kind has no items at all.
    if (!(*action)(element, itemText)) Fail(TreeDump::Describe(element) + " offers no item \"" + std::string(itemText) + "\"");
    Settle();
}

void TestDriver::SetToggled(std::string_view idOrText, bool on) {
    Element& element = Find(idOrText);
    RequireTouchable(element);
    const auto* action = actions_.Toggle.Find(element);
    // A kind without a toggle action and an action that refuses end in the same message.
    if (!action || !(*action)(element, on)) Fail(TreeDump::Describe(element) + " cannot be toggled");
    Settle();
}

void TestDriver::SetDate(std::string_view idOrText, core::DateTime date) {
    auto& picker = Find<DatePicker>(idOrText);
    RequireTouchable(picker);
    picker.SetValueFromPlatform(DatePicker::DateProperty, date);
    Settle();
}

void TestDriver::SetTime(std::string_view idOrText, core::TimeSpan time) {
    auto& picker = Find<TimePicker>(idOrText);
    RequireTouchable(picker);
    picker.SetValueFromPlatform(TimePicker::TimeProperty, time);
    Settle();
}

void TestDriver::ChooseSegment(std::string_view idOrText, int index) {
    auto& control = Find<SegmentedControl>(idOrText);
    RequireTouchable(control);
    // The negative case is tested first, so the cast to an unsigned type sees only values from 0
    // up. With three segments, 0 to 2 pass and 3 fails.
    if (index < 0 || static_cast<std::size_t>(index) >= control.Items().size())
        Fail(TreeDump::Describe(control) + " has no segment " + std::to_string(index));
    control.SelectSegment(index);
    Settle();
}

void TestDriver::SetCarouselPosition(std::string_view idOrText, int position) {
    auto& carousel = Find<CarouselView>(idOrText);
    RequireTouchable(carousel);
    // The same range check as for segments; an empty carousel refuses every position.
    if (position < 0 || static_cast<std::size_t>(position) >= carousel.ItemViews().Count())
        Fail(TreeDump::Describe(carousel) + " has no item " + std::to_string(position));
    carousel.ScrollTo(position);
    Settle();
}

void TestDriver::FinishAnimations() {
    Storyboard::FinishAll();
    // Lets work run that was posted to the main dispatcher when the animations ended.
    Settle();
}

void TestDriver::SelectTab(std::string_view title) {
    if (alerts_->HasPending()) Fail("An alert is open: " + alerts_->DescribePending());
    // The tabs are sought through the Children() of each shown tabbed page, since pages that are
    // not current are missing from the shown elements. With nested tabbed pages, the outer one is
    // searched first.
    for (Element* element : ShownElements()) {
        auto* tabs = KindCast<TabbedPage>(element);
        if (!tabs) continue;
        for (const auto& page : tabs->Children()) {
            if (page->Title() != title) continue;
            tabs->SetCurrentPage(page);
            Settle();
            // The search must stop here: the list of elements was gathered before the current page
            // changed.
            return;
        }
    }
    Fail("No shown tab is titled \"" + std::string(title) + "\"");
}

void TestDriver::Press(const std::string& button) {
    // The presenter does its own checks, so its exceptions pass through without the screen dump
    // that Fail adds.
    alerts_->Press(button);
    Settle();
}

void TestDriver::AnswerPrompt(std::optional<std::string> text) {
    alerts_->AnswerPrompt(std::move(text));
    Settle();
}

bool TestDriver::GoBack() {
    if (alerts_->HasPending()) Fail("An alert is open: " + alerts_->DescribePending());
    const auto top = app_.TopPage();
    if (!top) return false;
    // The page gets the first chance. Only when it declines and a modal page is open is that page
    // closed, so one call never does both.
    bool handled = top->SendBackButtonPressed();
    if (!handled && !app_.ModalStack().empty()) {
        // The pop is started without waiting for its task; the Settle below runs what it posts to
        // the main dispatcher.
        async::FireAndForget(app_.PopModalAsync(), "back button");
        handled = true;
    }
    Settle();
    return handled;
}

std::string TestDriver::Dump() const {
    std::string dump = TreeDump::Of(app_);
    if (alerts_->HasPending()) dump += alerts_->DescribePending() + '\n';
    return dump;
}

void TestDriver::Fail(const std::string& problem) const {
    // Dump uses neither the lookups nor Fail, so building the message cannot lead back here.
    throw core::InvalidOperationException(problem + "\n" + Dump());
}

void TestDriver::Settle() {
    async::Dispatcher::Main().RunUntilIdle();
}

} // namespace platform::forms
