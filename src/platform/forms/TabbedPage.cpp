/*
 * Runs the tabs of a page and the choice of the current one. Adding the first tab, removing the
 * current one and SetCurrentPage all end in Select, which alone changes current_, sends the pages
 * their disappearing and appearing calls and raises CurrentPageChanged.
 */
#include "platform/forms/TabbedPage.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"

#include <algorithm>
#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P TabbedPage::BarBackgroundColorProperty =
    P::Create<core::Color, TabbedPage>("BarBackgroundColor", Colors::Default);
const P TabbedPage::BarTextColorProperty = P::Create<core::Color, TabbedPage>("BarTextColor", Colors::Default);
const P TabbedPage::SelectedTabColorProperty = P::Create<core::Color, TabbedPage>("SelectedTabColor", Colors::Default);
const P TabbedPage::UnselectedTabColorProperty =
    P::Create<core::Color, TabbedPage>("UnselectedTabColor", Colors::Default);

TabCollection::TabCollection(TabbedPage& owner) : owner_(owner), pages_(owner) {}

void TabCollection::Add(std::shared_ptr<Page> page) {
    if (!page) throw core::ArgumentNullException("page");
    if (page->RealParent()) throw core::InvalidOperationException("The page already has a parent");
    pages_.Add(page);
    // The page is in pages_ by now, so a CurrentPageChanged handler already finds it among the
    // tabs.
    if (!owner_.current_) owner_.Select(std::move(page));
}

bool TabCollection::Remove(const Page& page) {
    const std::ptrdiff_t index = pages_.IndexOf(page);
    if (index < 0) return false;
    const auto removed = pages_[static_cast<std::size_t>(index)];
    if (owner_.current_ == removed) {
        // The tab that takes the removed one's place, or the one before it.
        std::shared_ptr<Page> next;
        // With tabs A, B and C, removing B (index 1) selects C, as 2 < 3; removing C (index 2)
        // selects B; a lone tab leaves next null, so no page is current.
        if (static_cast<std::size_t>(index) + 1 < pages_.Count()) next = pages_[static_cast<std::size_t>(index) + 1];
        else if (index > 0) next = pages_[static_cast<std::size_t>(index) - 1];
        // Done before RemoveAt, so that the page is still a child while it is told that it
        // disappears.
        owner_.Select(std::move(next));
    }
    pages_.RemoveAt(static_cast<std::size_t>(index));
    return true;
}

TabbedPage::TabbedPage() : children_(*this) {}

TabbedPage::~TabbedPage() = default;

void TabbedPage::SetCurrentPage(std::shared_ptr<Page> page) {
    if (!page || children_.IndexOf(*page) < 0) throw core::ArgumentException("The page is not a tab of this page");
    Select(std::move(page));
}

void TabbedPage::Select(std::shared_ptr<Page> page) {
    if (page == current_) return;
    // Swapped before the calls below, so that whatever they run already sees the new page as
    // current; previous keeps the old one alive meanwhile.
    auto previous = std::exchange(current_, std::move(page));
    if (IsShown()) {
        if (previous) previous->SendDisappearing();
        if (current_) current_->SendAppearing();
    }
    CurrentPageChanged.Invoke(*this);
}

bool TabbedPage::OnBackButtonPressed() {
    return current_ && current_->SendBackButtonPressed();
}

void TabbedPage::CollectLogicalChildren(std::vector<Element*>& children) const {
    Page::CollectLogicalChildren(children);
    children_.AppendTo(children);
}

} // namespace platform::forms
