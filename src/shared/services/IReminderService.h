#pragma once

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"

#include <optional>
#include <string>

namespace kelo {

// What a reminder of a scheduled service is made of.
struct ReminderRequest {
    // The key of the scheduled service.
    platform::core::Guid Id;
    std::string Title;
    std::string Notes;
    platform::core::DateTime Start;
    // The calendar event made for the service before, if any: it is changed
    // instead of a second one being made.
    std::optional<std::string> EventIdentifier;
    int Duration = 0;
    // The reminder kind, 0 to 8 (ReminderOption::Value).
    int Kind = 0;
};

// One entry of the reminder-kind choice: the localised name and the kind.
struct ReminderOption {
    std::string Text;
    int Value = 0;
};

// Sets reminders as local notifications or calendar events, as the kind says.
class IReminderService {
public:
    virtual ~IReminderService() = default;
    // The optional flag tells whether the reminder was set, where the
    // platform knows; the callers do not depend on it.
    virtual platform::async::Task<std::optional<bool>> SetReminderAsync(ReminderRequest request) = 0;
    // The service no longer needs reminding: its alarm goes; its event goes
    // too unless keepEvent (a done service's event stays as a record of the
    // past). Nothing happens for a service without a reminder.
    virtual platform::async::Task<> EndReminderAsync(platform::core::Guid serviceId, bool keepEvent) = 0;
};

} // namespace kelo
