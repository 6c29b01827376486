#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "shared/pages/ExpenseListHeader.h"
#include "shared/viewmodels/ExpenseKindItem.h"

#include <functional>
#include <memory>
#include <string_view>

namespace platform::forms {
class Storyboard;
}

namespace kelo {

// The summary header's paths on a YearListViewModel.
ExpenseListHeader::Paths YearListHeaderPaths();

// Where a list page's message shows when it has no rows: the text's binding
// path, the label's id, and whether the message hides while rows show (bound
// to IsEmpty) or the view model keeps it empty itself.
struct ListPageMessage {
    std::string_view Path;
    std::string_view Id = "MessageLabel";
    bool HiddenWithRows = true;
};

// The shape a page of one list shares with the others: the page's list
// (made with its own rows, source and id) under its header row, the busy
// row over it, the message when it has no rows, and the slide-in when the
// page first shows. A tapped row does not stay selected. A list of one
// vehicle's records by year adds the summary header (AddYearHeader) and
// gives its view model a YearListViewModel.
//
// The page keeps the scaffold for as long as its list lives.
class ListPageScaffold {
public:
    // Sets the page's content and style.
    ListPageScaffold(platform::forms::ContentPage& page, std::shared_ptr<platform::forms::ListView> list,
                     ListPageMessage message);
    ~ListPageScaffold();
    ListPageScaffold(const ListPageScaffold&) = delete;
    ListPageScaffold& operator=(const ListPageScaffold&) = delete;

    // The vehicle row, the year segments and the total over the rows, bound
    // to the list's view model. onVehicleRow: the vehicle row was tapped;
    // onYearChosen: the owner chose another year.
    void AddYearHeader(OptionCollection& yearOptions, std::function<void()> onVehicleRow,
                       std::function<void()> onYearChosen, ExpenseListHeader::Paths paths);

    const std::shared_ptr<platform::forms::StackLayout>& BusyPanel() const noexcept { return busyPanel_; }
    const std::shared_ptr<platform::forms::Label>& MessageLabel() const noexcept { return messageLabel_; }

private:
    std::shared_ptr<platform::forms::ListView> list_;
    std::unique_ptr<ExpenseListHeader> header_;
    std::shared_ptr<platform::forms::StackLayout> busyPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> messageLabel_;
    std::shared_ptr<platform::forms::Storyboard> entrance_;
};

} // namespace kelo
