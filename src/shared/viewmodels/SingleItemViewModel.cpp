/*
 * Offers a page one value, set at construction, under the bindable name Item, and pops through a
 * navigation object that it holds by reference and that must outlive it.
 */
#include "shared/viewmodels/SingleItemViewModel.h"

#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"

#include <utility>

namespace kelo {

SingleItemViewModel::SingleItemViewModel(platform::forms::Value item, platform::forms::INavigation& navigation)
    : navigation_(navigation), item_(std::move(item)) {}

const platform::forms::MemberTable<SingleItemViewModel>& SingleItemViewModel::BindableMembers() {
    // Built on the first call and shared by all instances.
    static const auto members = platform::forms::MemberTable<SingleItemViewModel>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .ReadOnly("Item", &SingleItemViewModel::Item);
    return members;
}

platform::async::Task<> SingleItemViewModel::CloseAsync() { co_await navigation_.PopAsync(); }

} // namespace kelo
