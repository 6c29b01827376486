#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <cstdint>
#include <memory>

namespace kelo {

class RecordT13EditViewModel;
class RecordT13Model;
class SmallControl08;

// The form on which the owner adds a contract period (mode 0) or changes the
// given one (mode 1), shown in a sheet by the period list: two dates, the
// vehicle and the provider. The form shows once both pickers are filled;
// each showing refills them.
class RecordT13EditPage : public platform::forms::ContentPage {
public:
    RecordT13EditPage(std::uint8_t mode, std::shared_ptr<RecordT13Model> record);
    ~RecordT13EditPage() override;

    const std::shared_ptr<RecordT13EditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ToolbarItem>& CancelToolbarItem() const noexcept { return cancelToolbarItem_; }
    const std::shared_ptr<platform::forms::ActivityIndicator>& BusyIndicator() const noexcept { return busyIndicator_; }
    const std::shared_ptr<SmallControl08>& VehiclePicker() const noexcept { return vehiclePicker_; }
    const std::shared_ptr<platform::forms::Button>& SaveButton() const noexcept { return saveButton_; }

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<RecordT13EditViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> cancelToolbarItem_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> startDateLabel_;
    std::shared_ptr<platform::forms::Label> endDateLabel_;
    std::shared_ptr<SmallControl08> vehiclePicker_;
    std::shared_ptr<SmallControl08> recordT04Picker_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
