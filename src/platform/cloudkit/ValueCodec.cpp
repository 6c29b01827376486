#include "platform/cloudkit/ValueCodec.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/RecordStore.h"

namespace platform::cloudkit::detail {

namespace {

void PutLength(std::string& out, std::uint64_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7f) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

void PutText(std::string& out, std::string_view text) {
    PutLength(out, text.size());
    out.append(text);
}

void PutNumber(std::string& out, std::int64_t number) {
    auto bits = static_cast<std::uint64_t>(number);
    for (int i = 0; i < 8; ++i, bits >>= 8) out.push_back(static_cast<char>(bits & 0xff));
}

[[noreturn]] void Unreadable() {
    Fail(ErrorCode::InternalError, "The database holds a record whose values cannot be read.");
}

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool AtEnd() const noexcept { return position_ == data_.size(); }

    unsigned char Byte() {
        if (AtEnd()) Unreadable();
        return static_cast<unsigned char>(data_[position_++]);
    }

    // A count or a length, which can be no more than the bytes that follow,
    // in the one form the writer gives it: the fewest bytes, no bits beyond 64.
    std::size_t Length() {
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char byte = Byte();
            const std::uint64_t bits = byte & 0x7f;
            if (shift == 63 && bits > 1) Unreadable();
            length |= bits << shift;
            if ((byte & 0x80) == 0) {
                if (byte == 0 && shift > 0) Unreadable(); // a needless last byte
                break;
            }
            if (shift == 63) Unreadable();
        }
        if (length > data_.size() - position_) Unreadable();
        return static_cast<std::size_t>(length);
    }

    std::string_view Text() {
        const std::size_t length = Length();
        std::string_view text = data_.substr(position_, length);
        position_ += text.size();
        return text;
    }

    std::int64_t Number() {
        if (data_.size() - position_ < 8) Unreadable();
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(data_[position_ + i]);
        position_ += 8;
        return static_cast<std::int64_t>(bits);
    }

private:
    std::string_view data_;
    std::size_t position_ = 0;
};

} // namespace

std::string EncodeValues(const Record::Values& values, const AssetName& assetName) {
    std::string out;
    out.reserve(1 + values.size() * 24);
    out.push_back(static_cast<char>(ValuesFormat));
    PutLength(out, values.size());
    for (const auto& [key, value] : values) {
        PutText(out, key);
        std::visit(
            [&](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    out.push_back(static_cast<char>(ValueKind::Text));
                    PutText(out, item);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    out.push_back(static_cast<char>(ValueKind::Number));
                    PutNumber(out, item);
                } else if constexpr (std::is_same_v<T, core::DateTime>) {
                    out.push_back(static_cast<char>(ValueKind::Date));
                    PutNumber(out, ToUtcTicks(item));
                } else if constexpr (std::is_same_v<T, Asset>) {
                    out.push_back(static_cast<char>(ValueKind::Asset));
                    PutText(out, assetName(item));
                } else {
                    static_assert(std::is_same_v<T, Reference>);
                    out.push_back(static_cast<char>(ValueKind::Reference));
                    out.push_back(static_cast<char>(item.Action));
                    PutText(out, item.Target.RecordName);
                    PutText(out, item.Target.ZoneID.ZoneName);
                    PutText(out, item.Target.ZoneID.OwnerName);
                }
            },
            value);
    }
    return out;
}

void DecodeValues(std::string_view encoded, Record& record, const AssetFile& assetFile) {
    Reader in(encoded);
    if (in.Byte() != ValuesFormat) {
        Fail(ErrorCode::InternalError, "The database holds a record in a form this program does not know.");
    }
    const std::size_t count = in.Length();
    record.ReserveValues(record.AllValues().size() + count);
    std::string_view previous;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view read = in.Text();
        // The writer gives each key once, in order: anything else would let
        // one value silently replace another.
        if (i > 0 && read <= previous) Unreadable();
        previous = read;
        std::string key(read);
        switch (static_cast<ValueKind>(in.Byte())) {
        case ValueKind::Text: record.Set(std::move(key), std::string(in.Text())); break;
        case ValueKind::Number: record.Set(std::move(key), in.Number()); break;
        case ValueKind::Date: {
            const std::int64_t ticks = in.Number();
            if (ticks < core::DateTime::MinTicks || ticks > core::DateTime::MaxTicks) Unreadable();
            record.Set(std::move(key), core::DateTime(ticks, core::DateTimeKind::Utc));
            break;
        }
        case ValueKind::Asset: record.Set(std::move(key), Asset(assetFile(in.Text()))); break;
        case ValueKind::Reference: {
            const unsigned char action = in.Byte();
            if (action > static_cast<unsigned char>(ReferenceAction::DeleteSelf)) Unreadable();
            std::string name(in.Text());
            std::string zone(in.Text());
            std::string owner(in.Text());
            record.Set(std::move(key), Reference{RecordID{std::move(name), RecordZoneID{std::move(zone), std::move(owner)}},
                                                 static_cast<ReferenceAction>(action)});
            break;
        }
        default: Unreadable();
        }
    }
    if (!in.AtEnd()) Unreadable();
}

} // namespace platform::cloudkit::detail
