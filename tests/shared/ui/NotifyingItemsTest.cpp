/*
 * Checks which setters on the small item types raise a change notice, and how
 * DisposableCallbackHolder runs its callback, refuses use after disposal and turns a stream into
 * bytes. A change log subscribes to an item before any setter runs, and the test then compares the
 * collected names in order. The fixture's holders write into the fixture's own members, so a test
 * can see callback runs and swap the content between reads. The remaining holder tests feed in
 * hand-written stream buffers that deliver little at a time, end early or claim a huge length.
 */
#include "shared/ui/DisposableCallbackHolder.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/ui/NotifyingItemB.h"
#include "shared/ui/SmallRecords.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::Color;
using platform::core::Decimal;

// The handler captures this and is not removed, so a log must stay where it was built, and no
// setter may run on the item once the log is gone.
struct ItemChangeLog {
    explicit ItemChangeLog(platform::core::INotifyPropertyChanged& item) {
        item.PropertyChanged.Add([this](auto&, const platform::core::PropertyChangedEventArgs& e) {
            names.push_back(e.PropertyName);
        });
    }
    std::vector<std::string> names;
};

TEST(NotifyingItemsTest, NotifyingItemARaisesOnlyItsSwitchStateAndOnlyOnChange) {
    NotifyingItemA item;
    ItemChangeLog log(item);
    // Caption, detail and first number really change here yet must leave the log empty.
    item.SetCaption(std::string("Sync"));
    item.SetDetail(std::string(""));
    item.SetFirstNumber(3);
    // False is what a new item already holds, so this call raises nothing. Of the three IsOn
    // calls, just the first true is a change.
    item.SetIsOn(false);
    item.SetIsOn(true);
    item.SetIsOn(true);
    item.SetIsEnabled(true);
    EXPECT_EQ(log.names, (std::vector<std::string>{"IsOn", "IsEnabled"}));
}

TEST(NotifyingItemsTest, NotifyingItemBComparesAmountsByValueAndTextsByContent) {
    NotifyingItemB item;
    ItemChangeLog log(item);
    item.SetAmount(Decimal::Parse("1.00"));
    // 1.0 and 1.00 differ in scale but are equal in value, so Amount is logged once.
    item.SetAmount(Decimal::Parse("1.0"));
    item.SetTextC(std::string("a"));
    item.SetTextC(std::string("a"));
    item.SetTextC(std::nullopt);
    // An empty string counts as different from the unset text, hence the TextE entry. In the same
    // way, going from "a" to nullopt gave the second TextC.
    item.SetTextE(std::string(""));
    EXPECT_EQ(log.names, (std::vector<std::string>{"Amount", "TextC", "TextC", "TextE"}));
}

TEST(NotifyingItemsTest, SmallRecord02NotifiesOnlyItsColour) {
    SmallRecord02 record;
    ItemChangeLog log(record);
    // A direct member write, which has no way to notify.
    record.Number = 4;
    record.SetColour(Color::FromRgb(1, 2, 3));
    record.SetColour(Color::FromRgb(1, 2, 3));
    record.SetColour(Color::FromRgba(1, 2, 3, 4)); // alpha alone is a change
    EXPECT_EQ(log.names, (std::vector<std::string>{"Colour", "Colour"}));
}

// --- DisposableCallbackHolder ------------------------------------------------

struct HolderFixture : ::testing::Test {
    std::vector<bool> calls;
    std::string content = "content";

    // The first argument comes back as ValueB and the second as ValueA, which is why 2 and 1 are
    // passed in that order. Both lambdas capture the fixture, so a holder must not outlive it. The
    // opener copies content into a new stream at each call.
    std::unique_ptr<DisposableCallbackHolder> Make() {
        return std::make_unique<DisposableCallbackHolder>(
            std::make_shared<int>(2), std::make_shared<int>(1), nullptr,
            [this] { return std::make_unique<std::istringstream>(content); },
            [this](bool disposing) { calls.push_back(disposing); });
    }
};

TEST_F(HolderFixture, DisposeRunsTheCallbackOnceWithTrue) {
    auto holder = Make();
    holder->Dispose();
    holder->Dispose();
    // Neither the second Dispose nor the destructor may add an entry after the first true.
    holder.reset();
    EXPECT_EQ(calls, std::vector<bool>{true});
}

TEST_F(HolderFixture, DestroyingAnUndisposedHolderRunsTheCallbackWithFalse) {
    Make().reset();
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(HolderFixture, EveryUseAfterDisposalFails) {
    auto holder = Make();
    EXPECT_EQ(*holder->ValueA().As<std::shared_ptr<int>>(), 1);
    EXPECT_EQ(*holder->ValueB().As<std::shared_ptr<int>>(), 2);
    holder->Dispose();
    using platform::core::ObjectDisposedException;
    EXPECT_THROW(holder->ValueA(), ObjectDisposedException);
    EXPECT_THROW(holder->SetValueA(nullptr), ObjectDisposedException);
    EXPECT_THROW(holder->ValueB(), ObjectDisposedException);
    EXPECT_THROW(holder->SetValueB(nullptr), ObjectDisposedException);
    EXPECT_THROW(holder->GetStream(), ObjectDisposedException);
    EXPECT_THROW(holder->GetBytes(), ObjectDisposedException);
}

TEST_F(HolderFixture, GetBytesReadsTheWholeContentFreshEachTime) {
    auto holder = Make();
    EXPECT_EQ(holder->GetBytes(), (std::vector<std::uint8_t>{'c', 'o', 'n', 't', 'e', 'n', 't'}));
    // Changing the content between two calls shows that the stream is opened again. An empty
    // content gives an empty vector, not an exception.
    content.clear();
    EXPECT_TRUE(holder->GetBytes().empty());
}

// A stream buffer that has at most two bytes ready at a time, as pipes and
// network streams do.
class TricklingBuffer : public std::streambuf {
public:
    // A claimed size beyond the data makes a content that ends early.
    explicit TricklingBuffer(std::string data, std::size_t claimedSize = 0)
        : data_(std::move(data)), claimedSize_(std::max(claimedSize, data_.size())) {
        // The get area starts empty, so the very first read already goes through underflow.
        setg(data_.data(), data_.data(), data_.data());
    }

protected:
    // Widens the window by at most two bytes from the read pointer: "short" arrives as "sh", "or",
    // "t", then end of file. The end is that of the real data, whatever size was claimed.
    int_type underflow() override {
        if (gptr() == data_.data() + data_.size()) return traits_type::eof();
        char* next = gptr();
        setg(data_.data(), next, std::min(next + 2, data_.data() + data_.size()));
        return traits_type::to_int_type(*gptr());
    }
    // Reading moves only gptr, so the current position is the last seek target plus the distance
    // read since. With five bytes and a claimed size of 10, seeking to the end reports 10 while
    // the pointer stops after byte five. Targets outside 0 to the claimed size return -1 and
    // change nothing.
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        const off_type current = seekedTo_ + (gptr() - seekedAt_);
        const off_type base = dir == std::ios::beg ? 0 : dir == std::ios::end ? off_type(claimedSize_) : current;
        const off_type target = base + off;
        if (target < 0 || target > off_type(claimedSize_)) return pos_type(off_type(-1));
        seekedTo_ = target;
        seekedAt_ = data_.data() + std::min(target, off_type(data_.size()));
        setg(data_.data(), seekedAt_, seekedAt_);
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override { return seekoff(off_type(pos), std::ios::beg, mode); }
private:
    std::string data_;
    std::size_t claimedSize_;
    // The position of the last seek and where it left the read pointer.
    off_type seekedTo_ = 0;
    // Points into data_, so data_ has to be declared first, and a copied buffer would still point
    // into the string of the one it came from.
    char* seekedAt_ = data_.data();
};

class TricklingStream : public std::istream {
public:
    explicit TricklingStream(std::string data, std::size_t claimedSize = 0)
        : std::istream(nullptr), buffer_(std::move(data), claimedSize) {
        // The base stream is built before buffer_ exists, so it starts with a null buffer.
        // Attaching the real one here also clears the bad state that null left behind.
        rdbuf(&buffer_);
    }

private:
    TricklingBuffer buffer_;
};

TEST(DisposableCallbackHolderTest, GetBytesKeepsReadingAfterShortReads) {
    const std::string data = "a photo's bytes";
    DisposableCallbackHolder holder(nullptr, nullptr, nullptr, [&] { return std::make_unique<TricklingStream>(data); },
                                    nullptr);
    const auto bytes = holder.GetBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data);
}

TEST(DisposableCallbackHolderTest, GetBytesFailsWhenTheContentEndsBeforeItsLength) {
    // Five bytes against a claimed ten: GetBytes must throw instead of returning a short or padded
    // result.
    DisposableCallbackHolder holder(nullptr, nullptr, nullptr,
                                    [] { return std::make_unique<TricklingStream>("short", 10); }, nullptr);
    EXPECT_THROW(holder.GetBytes(), platform::core::InvalidOperationException);
}

// Claims a length of 2 GiB without holding any content.
class HugeBuffer : public std::streambuf {
protected:
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        // The end lies at 2147483648, one more than a signed 32-bit length can hold. The shift is
        // done in off_type because an int would overflow.
        position_ = (dir == std::ios::end ? (off_type{1} << 31) : dir == std::ios::cur ? position_ : 0) + off;
        return pos_type(position_);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override {
        return seekoff(off_type(pos), std::ios::beg, mode);
    }
    int_type underflow() override {
        ADD_FAILURE() << "read before the length was checked";
        return traits_type::eof();
    }

private:
    off_type position_ = 0;
};

TEST(DisposableCallbackHolderTest, GetBytesRefusesTwoGibibytesBeforeReading) {
    struct HugeStream : std::istream {
        HugeStream() : std::istream(nullptr) { rdbuf(&buffer); }
        HugeBuffer buffer;
    };
    DisposableCallbackHolder holder(nullptr, nullptr, nullptr, [] { return std::make_unique<HugeStream>(); }, nullptr);
    EXPECT_THROW(holder.GetBytes(), platform::core::OverflowException);
}

TEST(DisposableCallbackHolderTest, RefusesAMissingContentOpener) {
    // The opener is the fourth argument. The other four may be null, as the holders built above
    // show for each of them.
    EXPECT_THROW(DisposableCallbackHolder(nullptr, nullptr, nullptr, nullptr, nullptr),
                 platform::core::ArgumentNullException);
}

} // namespace
} // namespace kelo
