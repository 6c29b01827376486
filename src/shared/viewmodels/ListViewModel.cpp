/*
 * Sets the pair of values shown in place of the rows. IsEmpty is true in all three states here,
 * and Message tells them apart; the list template clears both once a load has brought rows.
 */
#include "shared/viewmodels/ListViewModel.h"

#include "platform/core/Log.h"

namespace kelo {

void ListViewModelBase::ShowLoading() {
    // Cleared before IsEmpty turns true, so that no text of an earlier load appears with it.
    SetMessage(std::nullopt);
    SetIsEmpty(true);
}

void ListViewModelBase::ShowEmpty() {
    SetIsEmpty(true);
    SetMessage(EmptyListText());
}

void ListViewModelBase::ShowLoadFailure(const std::exception_ptr& failure) {
    platform::core::Log::Error("The list could not be loaded: " + DescribeFailure(failure));
    // Set even if rows from an earlier load remain; the next load then starts with ShowLoading,
    // which clears the error text.
    SetIsEmpty(true);
    SetMessage(LoadErrorText());
}

const platform::forms::MemberTable<ListViewModelBase>& ListViewModelBase::BindableMembers() {
    static const auto members = platform::forms::MemberTable<ListViewModelBase>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("Message", &ListViewModelBase::Message, &ListViewModelBase::SetMessage)
                                    .Property("IsEmpty", &ListViewModelBase::IsEmpty, &ListViewModelBase::SetIsEmpty);
    return members;
}

} // namespace kelo
