// Cloud record names, which name the key of the row they carry.

#include "FuzzCheck.h"

#include "head/cloud/RecordFormat.h"

using kelo::fuzz::Require;
using kelo::head::CloudRecordFormatException;
using platform::core::Guid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto name = kelo::fuzz::AsText(data, size);
    Guid id;
    try {
        id = kelo::head::detail::ParseRecordName(name);
    } catch (const CloudRecordFormatException&) {
        Require(!Guid::TryParse(name), "a name refused that names a key", name);
        return 0;
    }

    // The name this device would give the key reads back as the same key.
    const std::string canonical = id.ToString();
    Require(canonical.size() == 36, "a key's name is not 36 characters", canonical);
    Require(kelo::head::detail::ParseRecordName(canonical) == id, "a key's name does not read back", canonical);
    return 0;
}
