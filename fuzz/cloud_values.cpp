// A record's values as the cloud file keeps them, which another program or a
// damaged file may have written: anything is read as values or refused as a
// cloud error, and what is read is exactly what the writer makes of it (the
// one form: no longer lengths, no key twice or out of order), so no two
// files read as the same values.

#include "FuzzCheck.h"

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/ValueCodec.h"

using kelo::fuzz::Require;
using platform::cloudkit::Asset;
using platform::cloudkit::CloudErrorException;
using platform::cloudkit::Record;
using platform::cloudkit::RecordID;

namespace {

Record ValuesRead(std::string_view encoded) {
    Record record("Fuzz", RecordID{"r", {}});
    platform::cloudkit::detail::DecodeValues(encoded, record,
                                             [](std::string_view name) { return std::filesystem::path(name); });
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Record read("Fuzz", RecordID{"r", {}});
    try {
        read = ValuesRead(kelo::fuzz::AsText(data, size));
    } catch (const CloudErrorException&) {
        return 0;
    }
    const std::string written = platform::cloudkit::detail::EncodeValues(
        read.AllValues(), [](const Asset& asset) { return asset.FileURL().string(); });
    Require(written == kelo::fuzz::AsText(data, size), "values read from a form the writer never makes");
    Record again("Fuzz", RecordID{"r", {}});
    try {
        again = ValuesRead(written);
    } catch (const CloudErrorException& error) {
        Require(false, "written values cannot be read", error.what());
    }
    Require(again.AllValues() == read.AllValues(), "written values do not read back");
    Require(platform::cloudkit::detail::EncodeValues(again.AllValues(), [](const Asset& asset) {
                return asset.FileURL().string();
            }) == written,
            "values written twice differ");
    return 0;
}
