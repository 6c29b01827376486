#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/ui/FixedIndexList.h"
#include "shared/viewmodels/DescriptionViewModel.h"
#include "shared/viewmodels/ScheduledServicePageMakers.h"
#include "shared/viewmodels/VehicleAndShopEditor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

// NotesText: the working copy of the description, which the description
// page edits and the save stores. IsEditMode: the done flag can be set only
// on a stored service.
#define KELO_SERVICE_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, NotesText)                                           \
    NOTIFYING(OptionPtr, SelectedReminderOption)                                               \
    COLLECTION(OptionCollection, ReminderOptions)                                              \
    READONLY(bool, IsLoaded)                                                                   \
    DERIVED(bool, IsEditMode)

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
class ScheduledServiceEditViewModel final
    : public VehicleAndShopEditor<ScheduledServiceEditViewModel, ScheduledServiceModel>,
      public IDescriptionHost,
                                            public std::enable_shared_from_this<ScheduledServiceEditViewModel> {
public:
    using OptionPtr = std::shared_ptr<IndexedTextItem>;
    using OptionCollection = platform::core::RangeObservableCollection<OptionPtr>;

    ScheduledServiceEditViewModel(platform::forms::INavigation& navigation,
                                  std::shared_ptr<IScheduledServiceFacade> serviceFacade,
                                  std::shared_ptr<IVehicleFacade> vehicleFacade,
                                  std::shared_ptr<IShopFacade> shopFacade, std::uint8_t editorMode,
                                  std::shared_ptr<ScheduledServiceModel> model, ScheduledServicePageMakers pages = {});

    KELO_VIEW_MODEL(ScheduledServiceEditViewModel, VehicleAndShopEditor, KELO_SERVICE_EDIT_MEMBERS)

    // The description page edits NotesText.
    std::optional<std::string> Description() const override { return NotesText(); }
    void SetDescription(std::optional<std::string> value) override { SetNotesText(std::move(value)); }

    // Loads the vehicles, the shops and the reminder kinds and makes the
    // choices: the model's in edit mode, the first vehicle and shop and the
    // second kind when adding. Run again (the form showing again), it loads
    // the vehicles and shops anew and keeps every choice. A failure is
    // logged and leaves IsLoaded false.
    platform::async::Task<> InitializeAsync();
    void BuildReminderOptions();

    platform::async::Task<> ShowDescriptionAsync();
    // Hands the model's reminder to the platform's reminder service.
    platform::async::Task<> ScheduleReminderAsync();

protected:
    void CopyFieldsIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    std::shared_ptr<ScheduledService> ToRecord(bool update) const;

    std::shared_ptr<IScheduledServiceFacade> serviceFacade_;
    ScheduledServicePageMakers pages_;
};

// The reminder's title: the service's title and the vehicle's name, joined
// by the connecting text.
std::string ReminderTitle(const std::optional<std::string>& serviceTitle, const std::optional<std::string>& vehicleName);

} // namespace kelo
