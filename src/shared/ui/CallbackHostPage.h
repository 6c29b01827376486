#pragma once

#include "platform/forms/Page.h"
#include "platform/forms/Value.h"

#include <functional>
#include <memory>
#include <vector>

namespace kelo {

// A page that shows one view and hands four user actions to functions its
// owner supplies. A missing function makes its action do nothing.
class CallbackHostPage : public platform::forms::ContentPage {
public:
    using Action = std::function<void()>;
    using ItemHandler = std::function<void(const platform::forms::Value& item)>;

    // Replacing the view detaches the old one from the page first; the new
    // one, if any, takes the page as its parent.
    const std::shared_ptr<platform::forms::View>& HostedView() const noexcept { return hostedView_; }
    void SetHostedView(std::shared_ptr<platform::forms::View> view);

    const Action& FirstAction() const noexcept { return firstAction_; }
    void SetFirstAction(Action action) { firstAction_ = std::move(action); }
    const Action& SecondAction() const noexcept { return secondAction_; }
    void SetSecondAction(Action action) { secondAction_ = std::move(action); }
    const Action& ThirdAction() const noexcept { return thirdAction_; }
    void SetThirdAction(Action action) { thirdAction_ = std::move(action); }
    const ItemHandler& ItemAction() const noexcept { return itemAction_; }
    void SetItemAction(ItemHandler action) { itemAction_ = std::move(action); }

    // What the owner shows for the item action to choose from; empty at first.
    const std::vector<platform::forms::Value>& Entries() const noexcept { return entries_; }
    void SetEntries(std::vector<platform::forms::Value> entries) { entries_ = std::move(entries); }

    void InvokeFirst() const;
    void InvokeSecond() const;
    void InvokeThird() const;
    void InvokeItem(const platform::forms::Value& item) const;

protected:
    void CollectLogicalChildren(std::vector<platform::forms::Element*>& children) const override;

private:
    std::shared_ptr<platform::forms::View> hostedView_;
    Action firstAction_;
    Action secondAction_;
    std::vector<platform::forms::Value> entries_;
    ItemHandler itemAction_;
    Action thirdAction_;
};

} // namespace kelo
