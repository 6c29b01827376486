#include "shared/ui/CallbackHostPage.h"

namespace kelo {

void CallbackHostPage::SetHostedView(std::shared_ptr<platform::forms::View> view) {
    if (hostedView_) hostedView_->SetParent(nullptr);
    hostedView_ = std::move(view);
    if (hostedView_) hostedView_->SetParent(this);
}

void CallbackHostPage::InvokeFirst() const {
    if (firstAction_) firstAction_();
}

void CallbackHostPage::InvokeSecond() const {
    if (secondAction_) secondAction_();
}

void CallbackHostPage::InvokeThird() const {
    if (thirdAction_) thirdAction_();
}

void CallbackHostPage::InvokeItem(const platform::forms::Value& item) const {
    if (itemAction_) itemAction_(item);
}

void CallbackHostPage::CollectLogicalChildren(std::vector<platform::forms::Element*>& children) const {
    ContentPage::CollectLogicalChildren(children);
    if (hostedView_) children.push_back(hostedView_.get());
}

} // namespace kelo
