#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Value.h"
#include "shared/viewmodels/ViewModelBase.h"

namespace platform::forms {
class INavigation;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

// Holds one object for a page to bind to, and closes that page.
class SingleItemViewModel : public ViewModelBase {
public:
    SingleItemViewModel(platform::forms::Value item, platform::forms::INavigation& navigation);

    static const platform::forms::MemberTable<SingleItemViewModel>& BindableMembers();

    const platform::forms::Value& Item() const noexcept { return item_; }

    platform::async::Task<> CloseAsync();

private:
    platform::forms::INavigation& navigation_;
    platform::forms::Value item_;
};

} // namespace kelo
