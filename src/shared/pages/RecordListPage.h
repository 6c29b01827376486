#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelo {

// The card lists of the small record kinds: an optional heading over the
// rows (Records of the view model), a busy row and the view model's Message
// over them, and an add item in the toolbar. A tapped row does not stay
// selected. The derived page makes its view model, the binding context, and
// opens the editors.
class RecordListPage : public platform::forms::ContentPage {
public:
    const std::shared_ptr<platform::forms::StackLayout>& BusyPanel() const noexcept { return busyPanel_; }
    const std::shared_ptr<platform::forms::ActivityIndicator>& BusyIndicator() const noexcept { return busyIndicator_; }
    const std::shared_ptr<platform::forms::Label>& BusyLabel() const noexcept { return busyLabel_; }
    const std::shared_ptr<platform::forms::Label>& MessageLabel() const noexcept { return messageLabel_; }

protected:
    // heading: the text over the list, shown in capitals; none for a list without one.
    RecordListPage(std::optional<std::string> heading, std::string listId,
                   std::shared_ptr<platform::forms::DataTemplate> rowTemplate);

    // The add item of the toolbar and the reaction to a tapped row (its item).
    void SetEditorOpeners(std::function<void()> add, std::function<void(const platform::forms::Value&)> edit);
    // Shows an editor modally in a sheet; a failure is logged.
    void ShowEditor(std::shared_ptr<platform::forms::Page> editor);

private:
    std::shared_ptr<platform::forms::Label> titleLabel_;
    std::shared_ptr<platform::forms::ListView> list_;
    std::shared_ptr<platform::forms::StackLayout> busyPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> messageLabel_;
};

} // namespace kelo
