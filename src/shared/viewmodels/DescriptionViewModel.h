#pragma once

#include "platform/async/Task.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

// An editor whose free text the description page edits (the expense,
// maintenance and scheduled-service editors). Its setter notifies only when
// the text differs, so its own bindings see a saved text.
class IDescriptionHost {
public:
    virtual ~IDescriptionHost() = default;

    virtual std::optional<std::string> Description() const = 0;
    virtual void SetDescription(std::optional<std::string> description) = 0;
};

// The description page's view model: takes the opener's text once, when it
// is built, and writes the edited text back before the page closes. An
// opener that edits no description shows no text, and saving only closes.
class DescriptionViewModel : public ViewModelBase {
public:
    DescriptionViewModel(std::shared_ptr<ViewModelBase> opener, platform::forms::INavigation& navigation);

    static const platform::forms::MemberTable<DescriptionViewModel>& BindableMembers();

    const std::shared_ptr<ViewModelBase>& Opener() const noexcept { return opener_; }
    // The opener's text as it was when the page was built; none for an
    // opener that edits no description.
    const std::optional<std::string>& DescriptionText() const noexcept { return descriptionText_; }
    void SetDescriptionText(std::optional<std::string> text) { descriptionText_ = std::move(text); }

    // Closes the page; nothing is written back.
    platform::async::Task<> CloseAsync();
    // Writes the text into the opener, then closes the page.
    platform::async::Task<> SaveDescriptionAsync(std::optional<std::string> text);

private:
    void LoadFromOpener();

    platform::forms::INavigation& navigation_;
    std::shared_ptr<ViewModelBase> opener_;
    std::optional<std::string> descriptionText_;
};

} // namespace kelo
