/*
 * Carries one text between the page that opened this one and the description page. The text is
 * copied in at construction and goes back only through a save, so closing without saving leaves
 * the opener untouched.
 */
#include "shared/viewmodels/DescriptionViewModel.h"

#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// Null both for a null opener and for one that is no IDescriptionHost; callers test for it.
IDescriptionHost* HostOf(const std::shared_ptr<ViewModelBase>& opener) {
    return dynamic_cast<IDescriptionHost*>(opener.get());
}

} // namespace

DescriptionViewModel::DescriptionViewModel(std::shared_ptr<ViewModelBase> opener,
                                           platform::forms::INavigation& navigation)
    : navigation_(navigation), opener_(std::move(opener)) {
    LoadFromOpener();
}

const platform::forms::MemberTable<DescriptionViewModel>& DescriptionViewModel::BindableMembers() {
    using Self = DescriptionViewModel;
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("DescriptionText", &Self::DescriptionText, &Self::SetDescriptionText);
    return members;
}

void DescriptionViewModel::LoadFromOpener() {
    if (auto* host = HostOf(opener_)) descriptionText_ = host->Description();
}

Task<> DescriptionViewModel::CloseAsync() { co_await navigation_.PopAsync(); }

Task<> DescriptionViewModel::SaveDescriptionAsync(std::optional<std::string> text) {
    // The text written is the argument, not descriptionText_, and it reaches the host before the
    // page is popped.
    if (auto* host = HostOf(opener_)) host->SetDescription(std::move(text));
    co_await navigation_.PopAsync();
}

} // namespace kelo
