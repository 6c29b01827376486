#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <cstdint>
#include <memory>

namespace kelo {

class RecordT04EditViewModel;
class RecordT04Model;

// The form on which the owner adds a provider (mode 0) or changes the given
// one (mode 1), shown in a sheet by the provider list. Cancel closes it and
// stores nothing; the save button stores and closes, or shows what is
// missing next to the fields and in one alert.
class RecordT04EditPage : public platform::forms::ContentPage {
public:
    RecordT04EditPage(std::uint8_t mode, std::shared_ptr<RecordT04Model> record);
    ~RecordT04EditPage() override;

    const std::shared_ptr<RecordT04EditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ToolbarItem>& CancelToolbarItem() const noexcept { return cancelToolbarItem_; }
    const std::shared_ptr<platform::forms::ActivityIndicator>& BusyIndicator() const noexcept { return busyIndicator_; }
    const std::shared_ptr<platform::forms::Entry>& NameEntry() const noexcept { return nameEntry_; }
    const std::shared_ptr<platform::forms::Editor>& InfoTextEditor() const noexcept { return infoTextEditor_; }
    const std::shared_ptr<platform::forms::Button>& SaveButton() const noexcept { return saveButton_; }

private:
    std::shared_ptr<RecordT04EditViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> cancelToolbarItem_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Entry> nameEntry_;
    std::shared_ptr<platform::forms::Entry> detailEntry_;
    std::shared_ptr<platform::forms::Entry> contactEntry_;
    std::shared_ptr<platform::forms::Entry> subDetailEntry_;
    std::shared_ptr<platform::forms::Editor> infoTextEditor_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
