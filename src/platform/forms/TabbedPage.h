#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Page.h"

#include <cstddef>
#include <memory>

namespace platform::forms {

class TabbedPage;

// The tabs of a tabbed page: the first added becomes the current page;
// removing the current one makes its neighbour current.
class TabCollection {
public:
    explicit TabCollection(TabbedPage& owner);

    std::size_t Count() const noexcept { return pages_.Count(); }
    const std::shared_ptr<Page>& operator[](std::size_t index) const { return pages_[index]; }
    ElementCollection<Page>::const_iterator begin() const noexcept { return pages_.begin(); }
    ElementCollection<Page>::const_iterator end() const noexcept { return pages_.end(); }
    std::ptrdiff_t IndexOf(const Page& page) const { return pages_.IndexOf(page); }

    // ArgumentNullException for null; InvalidOperationException for a page
    // that already has a parent.
    void Add(std::shared_ptr<Page> page);
    bool Remove(const Page& page);

    void AppendTo(std::vector<Element*>& children) const { pages_.AppendTo(children); }

private:
    TabbedPage& owner_;
    ElementCollection<Page> pages_;
};

// Pages side by side, one tab each; the current tab's page is shown.
class TabbedPage : public Page {
public:
    KELO_ELEMENT_KIND(TabbedPage, Page)

    TabbedPage();
    ~TabbedPage() override;

    KELO_BINDABLE_PROPERTY(core::Color, BarBackgroundColor)
    KELO_BINDABLE_PROPERTY(core::Color, BarTextColor)
    KELO_BINDABLE_PROPERTY(core::Color, SelectedTabColor)
    KELO_BINDABLE_PROPERTY(core::Color, UnselectedTabColor)

    TabCollection& Children() noexcept { return children_; }
    const TabCollection& Children() const noexcept { return children_; }

    std::shared_ptr<Page> CurrentPage() const { return current_; }
    // While this page is shown, the old tab disappears and the new one
    // appears. ArgumentException for a page that is not a tab.
    void SetCurrentPage(std::shared_ptr<Page> page);

    core::Event<TabbedPage& /*sender*/> CurrentPageChanged;

    Page* ShownChild() const override { return current_.get(); }

protected:
    bool OnBackButtonPressed() override;
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    friend class TabCollection;
    void Select(std::shared_ptr<Page> page);

    TabCollection children_;
    std::shared_ptr<Page> current_;
};

} // namespace platform::forms
