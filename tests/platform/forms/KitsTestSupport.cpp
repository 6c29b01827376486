/*
 * Lets bindings reach Chooser's index and command by name, and announces a changed index.
 */
#include "KitsTestSupport.h"

namespace formstest {

const platform::forms::MemberTable<Chooser>& Chooser::BindableMembers() {
    static const auto members = platform::forms::MemberTable<Chooser>()
                                    .Property("Index", &Chooser::Index, &Chooser::SetIndex)
                                    .ReadOnly("ChangedCommand", &Chooser::ChangedCommand);
    return members;
}

void Chooser::SetIndex(int value) {
    // Setting the held index again raises nothing, so a two-way binding settles after one round.
    if (index_ == value) return;
    index_ = value;
    PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Index"});
}

} // namespace formstest
