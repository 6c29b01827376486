/*
 * Keeps each reminder as an .ics file in the service's folder, a link row behind the facade that
 * names the file, and a timer in alarms_. SetReminderAsync asks for access, writes the file, sets
 * the timer and then adds the row if none was linked; EndReminderAsync follows the row back,
 * cancels the timer and either strips the alarm or removes file and row. Timers live in memory, so
 * ScheduleStoredAlarms sets them again from the files. Feed joins the files into one calendar, and
 * the free functions keep the token that is part of the feed's address.
 */
#include "head/app/CalendarService.h"

#include "head/app/FileOperations.h"
#include "head/app/TabEffects.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/web/server/Secrets.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IScheduledServiceFacade.h"
#include "shared/ui/DateOffsetHelper.h"
#include "shared/ui/DialogHelper.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace kelo::head {

using platform::async::Task;
using platform::core::Clock;
using platform::core::DateTime;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view AccessFile = "access";
constexpr std::string_view Granted = "granted";
constexpr std::string_view TokenFile = "calendar-feed.token";
constexpr std::size_t TokenBytes = 32;

// No value means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::istringstream content(text);
    files::WriteReplacing(file, content);
}

// Our own identifiers are GUIDs; anything else never names a file.
bool IsEventIdentifier(const std::string& uid) {
    // The identifier can come from a stored row and becomes a file name, so dots, slashes and
    // capital letters are refused, and an empty one too.
    return !uid.empty() && uid.size() <= 64 &&
           std::all_of(uid.begin(), uid.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'; });
}

} // namespace

CalendarService::CalendarService(fs::path folder, std::shared_ptr<TabEffects> effects,
                                 std::shared_ptr<IScheduledServiceFacade> facade)
    : folder_(std::move(folder)), effects_(std::move(effects)), facade_(std::move(facade)) {}

CalendarService::~CalendarService() {
    // A timer's callback holds the effects itself and would still notify after the service is
    // gone.
    for (const auto& [uid, alarm] : alarms_) alarm.Cancel();
}

std::optional<fs::path> CalendarService::EventFile(const std::string& uid) const {
    if (!IsEventIdentifier(uid)) return std::nullopt;
    return folder_ / (uid + ".ics");
}

// Only a yes is kept: after a no the owner is asked again at the next
// reminder, so that a no given once can be taken back.
Task<bool> CalendarService::HasAccessAsync() {
    // The comparison is exact: a missing file, or one with a line end after the word, leads to the
    // question.
    if (ReadText(folder_ / AccessFile) == Granted) co_return true;
    auto asking = DialogHelper::ConfirmAsync(AppResources::CalendarAccessText(), false);
    const bool granted = co_await asking;
    if (!granted) co_return false;
    fs::create_directories(folder_);
    WriteText(folder_ / AccessFile, std::string(Granted));
    co_return true;
}

// The request is taken by value, since the coroutine goes on using it after it has been suspended.
Task<std::optional<bool>> CalendarService::SetReminderAsync(ReminderRequest request) {
    auto checking = HasAccessAsync();
    const bool access = co_await checking;
    if (!access) {
        auto telling = DialogHelper::ShowAlertAsync(AppResources::CalendarDeniedTitleText(), AppResources::CalendarDeniedText());
        co_await telling;
        co_return false;
    }
    // The service's one event keeps its identifier even when its file has
    // gone: the file is written again and the link row stays the only one.
    const bool linked = request.EventIdentifier && EventFile(*request.EventIdentifier);
    CalendarEvent event;
    // A new identifier has to pass IsEventIdentifier as well, or the next call would not find the
    // event by it.
    event.Uid = linked ? *request.EventIdentifier : platform::core::Guid::NewGuid().ToString();
    event.Title = request.Title;
    event.Notes = request.Notes;
    // The start is the owner's wall-clock time, placed by the zone rules of its own date.
    event.Start = request.Start.ToUniversalTime();
    // The duration is added to the wall-clock start and the sum converted, so an end beyond a
    // clock change gets the offset valid there.
    event.End = DateOffsetHelper::AddDuration(request.Duration, request.Start).ToUniversalTime();
    // Kind 0 is the owner's "no reminder": the event stands without an alarm.
    if (request.Kind != 0) event.Alarm = DateOffsetHelper::AddReminderOffset(request.Kind, request.Start).ToUniversalTime();
    fs::create_directories(folder_);
    WriteText(folder_ / (event.Uid + ".ics"), WriteCalendarEvent(event, Clock::UtcNow()));
    ScheduleAlarm(event);
    // For a linked event the row stays untouched here, and only the file and the timer are
    // renewed.
    if (!linked) {
        // A link row naming no file of ours is replaced, never joined.
        auto clearing = facade_->DeleteRecordT08sAsync(request.Id);
        (void)co_await clearing;
        auto link = std::make_shared<RecordT08>();
        link->Text1 = request.Title;
        link->Number1 = 0;
        link->Date1 = request.Start;
        link->Number2 = request.Duration;
        link->Number3 = request.Kind;
        link->Text2 = event.Uid;
        link->Guid1 = request.Id;
        auto storing = facade_->AddRecordT08Async(std::move(link));
        (void)co_await storing;
    }
    co_return true;
}

Task<> CalendarService::EndReminderAsync(platform::core::Guid serviceId, bool keepEvent) {
    auto finding = facade_->GetRecordT08Async(serviceId);
    const auto link = co_await finding;
    if (!link) co_return;
    const auto file = link->Text2 ? EventFile(*link->Text2) : std::nullopt;
    // The timer goes first in both cases; otherwise it could still notify for a reminder already
    // ended.
    if (file) CancelAlarm(*link->Text2);
    // The link row is kept along with the event, so that DownloadEventAsync still finds the file.
    if (keepEvent) {
        const auto text = file ? ReadText(*file) : std::nullopt;
        auto event = text ? ReadCalendarEvent(*text) : std::nullopt;
        if (!event || !event->Alarm) co_return;
        event->Alarm.reset();
        WriteText(*file, WriteCalendarEvent(*event, Clock::UtcNow()));
        co_return;
    }
    // fs::remove reports no error for a file that is already gone; a real failure is logged and
    // the row is still deleted.
    std::error_code error;
    if (file) fs::remove(*file, error);
    if (error) platform::core::Log::Warning("The calendar event " + file->string() + " could not be removed: " + error.message());
    auto unlinking = facade_->DeleteRecordT08sAsync(serviceId);
    (void)co_await unlinking;
}

bool CalendarService::HasAlarm(const std::string& uid) const { return alarms_.contains(uid); }

void CalendarService::CancelAlarm(const std::string& uid) {
    if (const auto previous = alarms_.find(uid); previous != alarms_.end()) {
        previous->second.Cancel();
        alarms_.erase(previous);
    }
}

void CalendarService::ScheduleAlarm(const CalendarEvent& event) {
    // emplace would not replace an entry that is still there, and the new timer could then not be
    // cancelled through alarms_. An event that has lost its alarm also ends its old timer this
    // way.
    CancelAlarm(event.Uid);
    if (!event.Alarm) return;
    const auto delay = event.Alarm->Subtract(Clock::UtcNow());
    // A time already past is dropped, not shown late: an alarm for 09:00 scheduled at 09:05 gives
    // minus five minutes. A delay of exactly zero is still posted.
    if (delay < platform::core::TimeSpan::Zero()) return;
    // The callback owns copies of the texts, since the event may be gone when it runs.
    alarms_.emplace(event.Uid, platform::async::Dispatcher::Main().PostAfter(
                                   delay, [effects = effects_, title = event.Title, notes = event.Notes] {
                                       if (!effects) return;
                                       effects->SendToAll("notify", {{"title", title},
                                                                     {"body", notes},
                                                                     {"allow", AppResources::NotificationsAllowText()}});
                                   }));
}

void CalendarService::ScheduleStoredAlarms() {
    std::error_code error;
    // With the error code, a folder that does not exist yet gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        if (entry.path().extension() != ".ics") continue;
        const auto text = ReadText(entry.path());
        const auto event = text ? ReadCalendarEvent(*text) : std::nullopt;
        if (event) ScheduleAlarm(*event);
    }
}

Task<bool> CalendarService::DownloadEventAsync(platform::core::Guid serviceId) {
    auto finding = facade_->GetRecordT08Async(serviceId);
    const auto link = co_await finding;
    const auto file = link && link->Text2 ? EventFile(*link->Text2) : std::nullopt;
    if (!file || !fs::exists(*file) || !effects_) co_return false;
    co_return effects_->Download(*file, "reminder.ics");
}

std::string CalendarService::Feed() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error))
        if (entry.path().extension() == ".ics") files.push_back(entry.path());
    // The order of directory_iterator is unspecified; sorting gives the same feed for the same
    // files.
    std::sort(files.begin(), files.end());
    std::vector<std::string> calendars;
    calendars.reserve(files.size());
    for (const auto& file : files)
        if (auto text = ReadText(file)) calendars.push_back(std::move(*text));
    return JoinCalendarEvents(calendars);
}

std::optional<std::string> StoredCalendarFeedToken(const fs::path& dataFolder) {
    return platform::web::ReadSecretFile(dataFolder / TokenFile);
}

std::string CalendarFeedToken(const fs::path& dataFolder) {
    // An empty token file counts as none, and a new token is written.
    if (auto token = StoredCalendarFeedToken(dataFolder); token && !token->empty()) return *token;
    return RenewCalendarFeedToken(dataFolder);
}

std::string RenewCalendarFeedToken(const fs::path& dataFolder) {
    auto token = platform::web::RandomHex(TokenBytes);
    // The token goes into the one file that IsCalendarFeedToken reads, so addresses given out with
    // the former token stop matching.
    platform::web::WriteSecretFile(dataFolder / TokenFile, token);
    return token;
}

bool IsCalendarFeedToken(const fs::path& dataFolder, const std::string& token) {
    const auto stored = StoredCalendarFeedToken(dataFolder);
    // Without the emptiness test an empty file could match an empty token.
    return stored && !stored->empty() && platform::web::SecretsEqual(*stored, token);
}

std::string CalendarFeedAddress(const std::string& token, int port) {
    return "webcal://127.0.0.1:" + std::to_string(port) + "/cal/" + token + ".ics";
}

std::string CalendarFeedAddresses(const std::string& token, int port, const std::vector<std::string>& lanHosts,
                                  const std::string& fingerprint) {
    std::string text = CalendarFeedAddress(token, port) + "\n";
    // The addresses on the network need both a host and a fingerprint; with either missing, the
    // local line stands alone.
    if (lanHosts.empty() || fingerprint.empty()) return text;
    for (const auto& host : lanHosts)
        text += "  on this network: https://" + host + ':' + std::to_string(port) + "/cal/" + token + ".ics\n";
    return text + "  over TLS; the phone must show this certificate (SHA-256): " + fingerprint + "\n";
}

} // namespace kelo::head
