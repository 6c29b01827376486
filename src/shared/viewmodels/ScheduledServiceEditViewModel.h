#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/ui/FixedIndexList.h"
#include "shared/viewmodels/DescriptionViewModel.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/ScheduledServicePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

class IScheduledServiceFacade;
class IShopFacade;
class IVehicleFacade;
class ShopModel;
struct ScheduledService;

// The form of one planned service: title, description (on its own page),
// date, time of day, reminder kind, vehicle and shop (both chosen only while
// adding) and, for a stored one, the done flag.
//
// A new service gets its key before it is stored, so that its reminder and
// the calendar event tied to it belong to that service alone. Every add and
// every update of an open service sets the reminder again (the reminder
// service changes the service's one event in place). A done service dated
// after today is refused with a notice and not stored. A reminder that
// cannot be set is logged and does not undo the stored service.
//
// Made with make_shared: the choosers and the description page hold it.
class ScheduledServiceEditViewModel final : public WithVehiclePicker<EditorViewModel<ScheduledServiceModel>>,
                                            public IVehicleSelectionHost,
                                            public IShopSelectionHost,
                                            public IDescriptionHost,
                                            public std::enable_shared_from_this<ScheduledServiceEditViewModel> {
public:
    using ShopCollection = platform::core::RangeObservableCollection<std::shared_ptr<ShopModel>>;
    using OptionPtr = std::shared_ptr<IndexedTextItem>;
    using OptionCollection = platform::core::RangeObservableCollection<OptionPtr>;

    ScheduledServiceEditViewModel(platform::forms::INavigation& navigation,
                                  std::shared_ptr<IScheduledServiceFacade> serviceFacade,
                                  std::shared_ptr<IVehicleFacade> vehicleFacade,
                                  std::shared_ptr<IShopFacade> shopFacade, std::uint8_t editorMode,
                                  std::shared_ptr<ScheduledServiceModel> model, ScheduledServicePageMakers pages = {});

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }
    const std::shared_ptr<ShopModel>& SelectedShop() const override { return selectedShop_; }
    void SetSelectedShop(std::shared_ptr<ShopModel> value) override;
    // The description page edits NotesText.
    std::optional<std::string> Description() const override { return notesText_; }
    void SetDescription(std::optional<std::string> value) override { SetNotesText(std::move(value)); }
    const std::optional<std::string>& NotesText() const { return notesText_; }
    void SetNotesText(std::optional<std::string> value);
    const OptionPtr& SelectedReminderOption() const { return selectedReminderOption_; }
    void SetSelectedReminderOption(OptionPtr value);
    ShopCollection& Shops() { return shops_; }
    OptionCollection& ReminderOptions() { return reminderOptions_; }
    bool IsLoaded() const { return isLoaded_; }
    void SetIsLoaded(bool value) { SetProperty(isLoaded_, value, "IsLoaded"); }
    // The done flag can be set only on a stored service.
    bool IsEditMode() const { return EditorMode() != 0; }

    // Loads the vehicles, the shops and the reminder kinds and makes the
    // choices: the model's in edit mode, the first vehicle and shop and the
    // second kind when adding. A failure is logged and leaves IsLoaded false.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadShopsAsync();
    void BuildReminderOptions();

    // Open the choosers in a sheet (add mode) or say in a notice that a
    // stored service keeps its vehicle and shop.
    platform::async::Task<> ShowVehicleSelectionAsync();
    platform::async::Task<> ShowShopSelectionAsync();
    platform::async::Task<> ShowDescriptionAsync();
    // Hands the model's reminder to the platform's reminder service.
    platform::async::Task<> ScheduleReminderAsync();

    static const platform::forms::MemberTable<ScheduledServiceEditViewModel>& BindableMembers();

protected:
    void CopyChoicesIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    std::shared_ptr<ScheduledService> ToRecord(bool update) const;
    platform::async::Task<> ShowLockedAsync(std::string message);
    platform::async::Task<> PresentChooserAsync(std::shared_ptr<platform::forms::Page> chooser);

    std::shared_ptr<IScheduledServiceFacade> serviceFacade_;
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IShopFacade> shopFacade_;
    ScheduledServicePageMakers pages_;
    OptionPtr selectedReminderOption_;
    ShopCollection shops_;
    OptionCollection reminderOptions_;
    std::shared_ptr<ShopModel> selectedShop_;
    std::optional<std::string> notesText_;
    bool isLoaded_ = false;
};

// The reminder's title: the service's title and the vehicle's name, joined
// by the connecting text.
std::string ReminderTitle(const std::optional<std::string>& serviceTitle, const std::optional<std::string>& vehicleName);

} // namespace kelo
