#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/ValueCodec.h"
#include "platform/core/DateTime.h"

namespace {

using namespace platform::cloudkit;
using platform::core::DateTime;
using platform::core::DateTimeKind;

const std::filesystem::path CodecAssetFolder = "/cloud/private-assets";

std::string CodecEncode(const Record::Values& values) {
    return detail::EncodeValues(values, [](const Asset& asset) { return asset.FileURL().filename().string(); });
}

Record CodecDecode(std::string_view encoded) {
    Record record("Expense", RecordID{"e1", RecordZoneID{"Logbook"}});
    detail::DecodeValues(encoded, record, [](std::string_view name) { return CodecAssetFolder / std::string(name); });
    return record;
}

struct CodecCase {
    const char* what;
    Record::Values values;
};

TEST(ValueCodec, EveryKindOfValueRoundTrips) {
    const RecordID vehicle{"vehicle-1", RecordZoneID{"Logbook"}};
    const RecordID elsewhere{"shop-1", RecordZoneID{"Shops", "someone-else"}};
    const CodecCase cases[] = {
        {"no values", {}},
        {"texts", {{"note", std::string("Oil change, 5W-30")}, {"empty", std::string()}}},
        {"a long text with bytes of every kind",
         {{"body", std::string(300, 'x') + std::string("\0\x7f\x80\xff", 4) + "Grüße"}}},
        {"numbers",
         {{"min", std::numeric_limits<std::int64_t>::min()},
          {"max", std::numeric_limits<std::int64_t>::max()},
          {"not exact as a double", std::int64_t{-9'007'199'254'740'993}},
          {"zero", std::int64_t{0}},
          {"flag", std::int64_t{1}}}},
        {"dates",
         {{"first", DateTime(DateTime::MinTicks, DateTimeKind::Utc)},
          {"last", DateTime(DateTime::MaxTicks, DateTimeKind::Utc)},
          {"below a millisecond", DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc).AddTicks(1234567)}}},
        {"an asset", {{"file", Asset(CodecAssetFolder / "0f8fad5b-d9cb-469f-a165-70867728950e.pdf")}}},
        {"references with both actions",
         {{"vehicle", Reference{vehicle, ReferenceAction::DeleteSelf}},
          {"shop", Reference{elsewhere, ReferenceAction::None}}}},
        {"an empty key and a key of another script", {{"", std::string("v")}, {"größe", std::int64_t{3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string encoded = CodecEncode(c.values);
        const Record decoded = CodecDecode(encoded);
        EXPECT_EQ(decoded.AllValues(), c.values);
        for (const auto& [key, value] : decoded.AllValues()) {
            if (const auto* date = std::get_if<DateTime>(&value)) {
                EXPECT_EQ(date->Kind(), DateTimeKind::Utc) << key;
            }
        }
    }
    // The store's column default for records without values.
    EXPECT_EQ(CodecEncode({}), std::string("\x01\x00", 2));
}

TEST(ValueCodec, LengthsAtTheBorderOfEachByteRoundTripInTheFewestBytes) {
    const struct {
        std::size_t length;
        std::size_t lengthBytes;
    } cases[] = {{0, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 't');
        const std::string encoded = CodecEncode({{"k", text}});
        // The version, the count, the key (its length and itself), the kind, then the text's length.
        EXPECT_EQ(encoded.size(), 5 + c.lengthBytes + c.length);
        EXPECT_EQ(CodecDecode(encoded).AllValues(), Record::Values({{"k", text}}));
        const std::string key(c.length, 'k');
        EXPECT_EQ(CodecDecode(CodecEncode({{key, std::int64_t{7}}})).AllValues(), Record::Values({{key, std::int64_t{7}}}));
    }
}

TEST(ValueCodec, DatesAreKeptAsTheirPointInUtc) {
    const DateTime unspecified(2023, 7, 1, 12, 0, 0, DateTimeKind::Unspecified);
    const Record decoded = CodecDecode(CodecEncode({{"date", unspecified}}));
    const auto* date = decoded.GetIf<DateTime>("date");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Ticks(), unspecified.Ticks());
    EXPECT_EQ(date->Kind(), DateTimeKind::Utc);
}

TEST(ValueCodec, AnythingButTheFormIsRefused) {
    const std::string text = CodecEncode({{"note", std::string("abc")}});
    const std::string number = CodecEncode({{"n", std::int64_t{5}}});
    const std::string reference =
        CodecEncode({{"r", Reference{RecordID{"v", RecordZoneID{"Z"}}, ReferenceAction::DeleteSelf}}});
    std::string farDate = CodecEncode({{"d", DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}});
    farDate.back() = '\x7f'; // the most significant byte: far beyond the last tick
    std::string badAction = reference;
    badAction[5] = '\x02'; // after the version, the count, the key's length, the key and the kind
    std::string badKind = text;
    badKind[7] = '\x09';
    std::string moreThanHeld = text;
    moreThanHeld[1] = '\x02';
    const struct {
        const char* what;
        std::string encoded;
    } cases[] = {
        {"nothing at all", ""},
        {"another version", std::string("\x02") + text.substr(1)},
        {"a text cut off", text.substr(0, text.size() - 1)},
        {"a number cut off", number.substr(0, number.size() - 3)},
        {"a key without its value", text.substr(0, 7)},
        {"fewer values than counted", moreThanHeld},
        {"bytes after the last value", text + "x"},
        {"an unknown kind", badKind},
        {"an unknown reference action", badAction},
        {"a date beyond the last tick", farDate},
        {"a length longer than 64 bits", std::string("\x01") + std::string(10, '\xff') + "\x01"},
        // Forms the writer never makes.
        {"a count in more bytes than it needs", std::string("\x01\x80\x00", 3)},
        {"a key's length in more bytes than it needs", std::string("\x01\x01\x81\x00n\x00\x03" "abc", 10)},
        {"a length whose tenth byte passes 64 bits", std::string("\x01") + std::string(9, '\x80') + "\x02"},
        {"a key given twice", std::string("\x01\x02\x01" "a\x00\x01x\x01" "a\x00\x01y", 12)},
        {"keys out of order", std::string("\x01\x02\x01" "b\x00\x01x\x01" "a\x00\x01y", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CodecDecode(c.encoded);
            ADD_FAILURE() << "read";
        } catch (const CloudErrorException& error) {
            EXPECT_EQ(error.Error().Code(), ErrorCode::InternalError);
        }
    }
}

} // namespace
