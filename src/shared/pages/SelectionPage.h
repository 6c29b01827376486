#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"

#include <memory>
#include <string>

namespace kelo {

// The chooser sheet the shop and vehicle choosers share: a list of the
// choices over a busy row and the empty-list notice, and a toolbar item that
// closes the sheet without choosing. The view model binds IsBusy, IsEmpty
// and the list's items.
class SelectionPage : public platform::forms::ContentPage {
public:
    const std::shared_ptr<platform::forms::StackLayout>& BusyRow() const noexcept { return busyRow_; }
    const std::shared_ptr<platform::forms::ActivityIndicator>& BusyIndicator() const noexcept { return busyIndicator_; }
    const std::shared_ptr<platform::forms::Label>& BusyLabel() const noexcept { return busyLabel_; }
    const std::shared_ptr<platform::forms::Label>& NoticeLabel() const noexcept { return noticeLabel_; }

protected:
    // Builds the layout with the list's items bound to the path.
    explicit SelectionPage(std::string itemsPath);

    const std::shared_ptr<platform::forms::ListView>& ChoiceList() const noexcept { return list_; }
    // The busy row's settings, the loading text and the close item with this text.
    void CompleteBusyRowAndCloseItem(std::string closeText);

private:
    std::shared_ptr<platform::forms::ListView> list_;
    std::shared_ptr<platform::forms::StackLayout> busyRow_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> noticeLabel_;
};

} // namespace kelo
