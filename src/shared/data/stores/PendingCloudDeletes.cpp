#include "shared/data/stores/PendingCloudDeletes.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/orm/Model.h"
#include "shared/data/IFileService.h"
#include "shared/data/cloud/ICloudServices.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Guid;

namespace {

using Keys = std::vector<Guid>;

// How the deletes of one kind are made again, and which kind of record each
// of its keys names (a maintenance delete names its expense too).
struct DeleteKind {
    std::vector<std::string> keyKinds;
    std::function<Task<>(const Keys&)> retry;
};

template <class Record>
std::string KindOf() {
    return std::string(platform::orm::Table<Record>::Def().Name);
}

template <class M, class F, class... K>
constexpr std::size_t KeyCountOf(const ICloudService<M, F, K...>*) {
    return sizeof...(K);
}

template <class Service, std::size_t... I>
Task<> DeleteWith(Service& service, const Keys& keys, std::index_sequence<I...>) {
    return service.DeleteRecordAsync(keys.at(I)...);
}

template <class Record, class... MoreRecords>
std::pair<const std::string, DeleteKind> For() {
    constexpr std::size_t count = KeyCountOf(static_cast<CloudServiceOf<Record>*>(nullptr));
    static_assert(count == 1 + sizeof...(MoreRecords));
    return {KindOf<Record>(), DeleteKind{{KindOf<Record>(), KindOf<MoreRecords>()...}, [](const Keys& keys) {
                                             auto service = GetCloudService<Record>();
                                             if (!service)
                                                 throw platform::core::InvalidOperationException(
                                                     "No cloud synchroniser is registered for " + KindOf<Record>());
                                             return DeleteWith(*service, keys, std::make_index_sequence<count>());
                                         }}};
}

const std::map<std::string, DeleteKind, std::less<>>& Kinds() {
    static const std::map<std::string, DeleteKind, std::less<>> kinds{
        For<RecordT01>(),
        For<RecordT03>(),
        For<Expense>(),
        For<RecordT04>(),
        For<Maintenance, Expense>(),
        For<RecordT16>(),
        For<RecordT11>(),
        For<Shop>(),
        For<SupportingDocument>(),
        For<RecordT13>(),
        For<ScheduledService>(),
        For<Vehicle>(),
    };
    return kinds;
}

// Beside the database, named after it as SQLite names its own side files.
std::filesystem::path FilePath() {
    auto path = platform::core::DependencyService::Get<IFileService>()->DatabasePath();
    path += "-cloud-deletes";
    return path;
}

// One delete a line: the kind, then its keys, separated by blanks. A line
// that cannot be read is dropped with a warning rather than blocking the rest.
std::vector<PendingCloudDeletes::Entry> Read(const std::filesystem::path& path) {
    std::vector<PendingCloudDeletes::Entry> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream words(line);
        PendingCloudDeletes::Entry entry;
        words >> entry.Kind;
        bool readable = true;
        std::string key;
        while (readable && words >> key) {
            const auto parsed = Guid::TryParse(key);
            if (parsed) entry.Keys.push_back(*parsed);
            readable = parsed.has_value();
        }
        const auto kind = Kinds().find(entry.Kind);
        if (!readable || kind == Kinds().end() || kind->second.keyKinds.size() != entry.Keys.size()) {
            platform::core::Log::Warning("A remembered cloud delete cannot be read and is dropped: " + line);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Written to a side file and renamed over the list, so a crash leaves the old
// list or the new one, never half of one.
void Write(const std::filesystem::path& path, const std::vector<PendingCloudDeletes::Entry>& entries) {
    if (entries.empty()) {
        std::filesystem::remove(path);
        return;
    }
    auto temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& entry : entries) {
            out << entry.Kind;
            for (const auto& key : entry.Keys) out << ' ' << key.ToString();
            out << '\n';
        }
        out.flush();
        if (!out) throw platform::core::Exception("The remembered cloud deletes could not be written to " + path.string());
    }
    std::filesystem::rename(temporary, path);
}

bool Names(const PendingCloudDeletes::Entry& entry, std::string_view kind) {
    const auto& keyKinds = Kinds().find(entry.Kind)->second.keyKinds;
    return std::find(keyKinds.begin(), keyKinds.end(), kind) != keyKinds.end();
}

} // namespace

void PendingCloudDeletes::Add(const Entry& entry) {
    const auto kind = Kinds().find(entry.Kind);
    if (kind == Kinds().end() || kind->second.keyKinds.size() != entry.Keys.size())
        throw platform::core::ArgumentException("No cloud delete of this kind takes these keys", "entry");
    const auto path = FilePath();
    auto entries = Read(path);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
    Write(path, entries);
}

std::vector<PendingCloudDeletes::Entry> PendingCloudDeletes::Load() { return Read(FilePath()); }

Task<> PendingCloudDeletes::RetryAsync(std::string kind) {
    const auto path = FilePath();
    for (const auto& entry : Read(path)) {
        if (!Names(entry, kind)) continue;
        bool done = false;
        try {
            co_await Kinds().find(entry.Kind)->second.retry(entry.Keys);
            done = true;
        } catch (const std::exception& error) {
            platform::core::Log::Warning("Cloud delete of " + entry.Kind + " " + entry.Keys.front().ToString() +
                                         " failed again; it stays remembered: " + error.what());
        }
        if (!done) continue;
        // Read again: a delete may have been remembered while the cloud answered.
        auto entries = Read(path);
        std::erase(entries, entry);
        Write(path, entries);
    }
}

std::set<Guid> PendingCloudDeletes::HeldKeys(std::string_view kind) {
    std::set<Guid> keys;
    for (const auto& entry : Load()) {
        const auto& keyKinds = Kinds().find(entry.Kind)->second.keyKinds;
        for (std::size_t i = 0; i < keyKinds.size(); ++i)
            if (keyKinds[i] == kind) keys.insert(entry.Keys[i]);
    }
    return keys;
}

} // namespace kelo
