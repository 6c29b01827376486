#pragma once

#include "head/app/CalendarEvents.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Guid.h"
#include "shared/services/IReminderService.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
class IScheduledServiceFacade;
}

namespace kelo::head {

class TabEffects;

// The reminders of the scheduled services as calendar events: one .ics file
// of one VEVENT with its VALARM per service in the calendar folder, named by
// the event's identifier, which the service's RecordT08 row keeps. Setting a
// reminder again writes the service's one event anew, so an update replaces
// its alarm instead of adding one. A deleted service's event goes, a done
// one's loses its alarm. The owner is asked whether reminders may become
// calendar events until the answer is yes; after a no, the reminder says it
// was not added and makes no event.
//
// The events reach the owner through the calendar feed (Feed, served behind
// its own token), a download of one event's file, and, while a tab is open,
// the alarm itself: at the alarm time every open tab is sent a "notify".
// Main thread, apart from Feed.
class CalendarService final : public IReminderService {
public:
    static constexpr std::string_view FolderName = "Calendar";

    CalendarService(std::filesystem::path folder, std::shared_ptr<TabEffects> effects,
                    std::shared_ptr<IScheduledServiceFacade> facade);
    ~CalendarService() override;

    // True once the event is written; false when the owner refused.
    platform::async::Task<std::optional<bool>> SetReminderAsync(ReminderRequest request) override;
    // Cancels the alarm; removes the event's file and link row unless keepEvent,
    // else writes the event again without its alarm.
    platform::async::Task<> EndReminderAsync(platform::core::Guid serviceId, bool keepEvent) override;

    // Offers the service's event to the tab that asked as a download; false when it has none.
    platform::async::Task<bool> DownloadEventAsync(platform::core::Guid serviceId);

    // Every stored event in one calendar. Any thread.
    std::string Feed() const;

    // Sets the in-page alarms of the stored events still to come (at start-up).
    void ScheduleStoredAlarms();
    // Whether an in-page alarm was set for the event and not cancelled since.
    bool HasAlarm(const std::string& uid) const;

    // The file of the event; nothing for an identifier that is not one of ours.
    std::optional<std::filesystem::path> EventFile(const std::string& uid) const;
    const std::filesystem::path& Folder() const noexcept { return folder_; }

private:
    platform::async::Task<bool> HasAccessAsync();
    void ScheduleAlarm(const CalendarEvent& event);
    void CancelAlarm(const std::string& uid);

    std::filesystem::path folder_;
    std::shared_ptr<TabEffects> effects_;
    std::shared_ptr<IScheduledServiceFacade> facade_;
    std::map<std::string, platform::async::TimerToken> alarms_;
};

// The calendar feed's token, kept in the data folder as a secret: made on
// first use, replaced by RenewCalendarFeedToken (which shuts out every
// calendar subscribed with the old one).
std::string CalendarFeedToken(const std::filesystem::path& dataFolder);
std::string RenewCalendarFeedToken(const std::filesystem::path& dataFolder);
// The stored token, without making one.
std::optional<std::string> StoredCalendarFeedToken(const std::filesystem::path& dataFolder);
// Whether the text is the current token (compared in constant time).
bool IsCalendarFeedToken(const std::filesystem::path& dataFolder, const std::string& token);
// webcal://127.0.0.1:PORT/cal/TOKEN.ics
std::string CalendarFeedAddress(const std::string& token, int port);
// Where calendars subscribe, one line each: this computer's address, and for
// each network address (--lan, served over TLS only) https://HOST:PORT/cal/
// TOKEN.ics with the fingerprint of the certificate the phone must be shown.
std::string CalendarFeedAddresses(const std::string& token, int port, const std::vector<std::string>& lanHosts,
                                  const std::string& fingerprint);

} // namespace kelo::head
