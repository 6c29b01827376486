#pragma once

// Internal to the cloudkit library: a record's values as one column of the
// SQLite store, so that reading a record reads one row.
//
// The form: a version byte, the number of values, then each value in key
// order as its key, its kind (a ValueKind) and its content. Texts are a
// length and their bytes; counts and lengths are unsigned LEB128. Numbers, dates (UTC ticks) are 8 bytes, least
// significant first. An asset is the name of its stored copy, a reference its
// action as one byte, then its target's record, zone and owner names.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/cloudkit/Record.h"

namespace platform::cloudkit::detail {

// The name under which an asset's copy is kept; the path of a copy from it.
using AssetName = std::function<std::string(const Asset&)>;
using AssetFile = std::function<std::filesystem::path(std::string_view)>;

inline constexpr unsigned char ValuesFormat = 1;

std::string EncodeValues(const Record::Values& values, const AssetName& assetName);

// Sets each encoded value on the record. Anything that is not this form
// as EncodeValues writes it (another version, a cut-off value, an unknown
// kind, a date out of range, a length in more bytes than it needs, a key
// given twice or out of order) fails with InternalError.
void DecodeValues(std::string_view encoded, Record& record, const AssetFile& assetFile);

} // namespace platform::cloudkit::detail
