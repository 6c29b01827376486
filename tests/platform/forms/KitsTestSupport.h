#pragma once

#include "platform/core/PropertyChanged.h"
#include "platform/forms/Command.h"
#include "platform/forms/MemberTable.h"

#include <memory>
#include <string>
#include <vector>

namespace formstest {

// A view model with a two-way index and a command that notes the index it
// saw when it ran.
class Chooser : public platform::core::INotifyPropertyChanged {
public:
    static const platform::forms::MemberTable<Chooser>& BindableMembers();

    int Index() const { return index_; }
    void SetIndex(int value);
    const std::shared_ptr<platform::forms::ICommand>& ChangedCommand() const { return changedCommand_; }

    std::vector<int> SeenByCommand;

private:
    int index_ = -1;
    std::shared_ptr<platform::forms::ICommand> changedCommand_ =
        std::make_shared<platform::forms::Command<>>([this] { SeenByCommand.push_back(index_); });
};

} // namespace formstest
