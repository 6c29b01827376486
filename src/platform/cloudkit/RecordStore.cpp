#include "platform/cloudkit/RecordStore.h"

#include <algorithm>
#include <utility>

#include "platform/cloudkit/CloudError.h"
#include "platform/core/Guid.h"

namespace platform::cloudkit::detail {

void Fail(int code, std::string description) {
    throw CloudErrorException(CloudError(code, std::move(description)));
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string StoredNameFor(const std::filesystem::path& source) {
    std::string extension = source.extension().string();
    bool keep = extension.size() > 1 && extension.size() <= 10 &&
                std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                });
    return core::Guid::NewGuid().ToString() + (keep ? extension : std::string());
}

std::string NewChangeTag() {
    return core::Guid::NewGuid().ToString();
}

void CheckChangeTag(const Record& record, const std::optional<std::string>& storedTag) {
    // A tag names the version read; a record deleted since is saved anew, so
    // that the edit is not lost.
    const auto& sent = record.RecordChangeTag();
    if (sent && storedTag && *sent != *storedTag) {
        Fail(ErrorCode::ServerRecordChanged,
             "The record '" + record.Id().RecordName + "' was changed by another writer since it was read.");
    }
}

void CheckSavable(const Record& record) {
    if (record.RecordType().empty() || record.Id().RecordName.empty()) {
        Fail(ErrorCode::InvalidArguments, "A record needs a record type and a record name.");
    }
}

void CheckStoredType(const Record& record, const std::string& storedType) {
    if (storedType != record.RecordType()) {
        Fail(ErrorCode::InvalidArguments,
             "The record '" + record.Id().RecordName + "' already exists with the type '" + storedType + "'.");
    }
}

std::int64_t ToUtcTicks(const core::DateTime& value) {
    return value.Kind() == core::DateTimeKind::Local ? value.ToUniversalTime().Ticks() : value.Ticks();
}

} // namespace platform::cloudkit::detail
