#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <string>

namespace kelo {

// The context of the action sheet: what its button, indicator and lines
// bind to, all at rest (no command, full opacity, empty lines, not busy).
class BlankBindingContext final : public ViewModelBase {
public:
    const CommandPtr& ActionCommand() const { return actionCommand_; }
    double ActionOpacity() const { return 1.0; }
    std::string EmptyMessage() const { return {}; }
    std::string SecondaryText() const { return {}; }

    static const platform::forms::MemberTable<BlankBindingContext>& BindableMembers();

private:
    CommandPtr actionCommand_;
};

// A small sheet the garage shows: a fixed title, an action button beside a
// busy indicator, two text lines, and a toolbar item that closes the sheet.
class XamlPageQ : public platform::forms::ContentPage {
public:
    // Fixed texts, the same in every language.
    static constexpr const char* TitleText = "Garage";
    static constexpr const char* ActionText = "Start";

    XamlPageQ();
    ~XamlPageQ() override;

    platform::async::Task<> CloseAsync();

private:
    std::shared_ptr<BlankBindingContext> context_;
    std::shared_ptr<platform::forms::Label> titleLabel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Button> actionButton_;
    std::shared_ptr<platform::forms::Label> firstInfoLabel_;
    std::shared_ptr<platform::forms::Label> secondInfoLabel_;
};

} // namespace kelo
