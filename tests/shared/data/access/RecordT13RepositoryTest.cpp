// RecordT13: a vehicle is linked to a RecordT04 row by one row at most, in
// the add and in the merge; the list carries both linked rows.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/data/ChangeStamps.h"

namespace repotest {
namespace {

// Checks that a pair of VehicleId and RecordT04Id is held by one row at most, whether the second
// one arrives by an add or by a merge. The merge tests build incoming rows, merge and save them in
// one unit of work, and then read the table back. A refused add shows as zero rows written; a
// record left out of a merge shows in LeftOut and in a warning. Stamps are seconds after 08:00:00,
// so the default 10 is older than the 20 of a moved row.
std::string T13Stamp(int second) {
    return kelo::ChangeStampText(DateTime(2024, 3, 1, 8, 0, 0) + platform::core::TimeSpan::FromSeconds(second));
}

class RecordT13RepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        car_ = NewVehicle("car")->Id;
        van_ = NewVehicle("van")->Id;
        contractA_ = NewRecordT04("a");
        contractB_ = NewRecordT04("b");
    }

    // Stores the entry at once, so a link made with the returned Id refers to an existing row.
    Guid NewRecordT04(std::string name) const {
        auto row = std::make_shared<RecordT04>();
        row->Id = Guid::NewGuid();
        row->Name = std::move(name);
        Store<RecordT04>({row});
        return row->Id;
    }

    static std::shared_ptr<RecordT13> Link(Guid vehicle, Guid recordT04, int second = 10, bool flag = false) {
        auto row = std::make_shared<RecordT13>();
        row->Id = Guid::NewGuid();
        row->VehicleId = vehicle;
        row->RecordT04Id = recordT04;
        row->ChangeStamp = T13Stamp(second);
        row->RecordFlag = flag;
        return row;
    }

    // A newer version of the row with another pair.
    static std::shared_ptr<RecordT13> Moved(const std::shared_ptr<RecordT13>& row, Guid vehicle, Guid recordT04) {
        // The 20 seconds, against the default 10 of Link, make this the newer version; the copied
        // Id below makes the merge treat it as the same row.
        auto moved = Link(vehicle, recordT04, 20);
        moved->Id = row->Id;
        return moved;
    }

    // The save follows the merge in the same unit of work, so that a later Read or CountRows sees
    // the merged rows.
    MergeResult<RecordT13Model> MergeAndSave(std::vector<std::shared_ptr<RecordT13>> incoming) const {
        auto work = NewUnitOfWork();
        auto result = Await(work->Repository<RecordT13>().MergeIncomingAsync(std::move(incoming)));
        Await(work->SaveAsync());
        return result;
    }

    bool Warned(const std::string& text) const {
        for (const auto& warning : Warnings())
            if (warning.find(text) != std::string::npos) return true;
        return false;
    }

    Guid car_, van_, contractA_, contractB_;
};

TEST_F(RecordT13RepositoryTest, AddRefusesAStoredVehicleAndRecordT04Pair) {
    Store<RecordT13>({Link(car_, contractA_)});
    struct Case {
        std::string name;
        Guid vehicle, recordT04;
        int written;
    };
    // Sharing just the vehicle or just the RecordT04 is allowed, so the table grows from one row
    // to three.
    for (const Case& c : {Case{"same pair", car_, contractA_, 0}, Case{"other RecordT04", car_, contractB_, 1},
                          Case{"other vehicle", van_, contractA_, 1}}) {
        SCOPED_TRACE(c.name);
        auto work = NewUnitOfWork();
        Await(work->Repository<RecordT13>().AddAsync(Link(c.vehicle, c.recordT04)));
        EXPECT_EQ(Await(work->SaveAsync()), c.written);
    }
    EXPECT_EQ(CountRows<RecordT13>(), 3);
}

TEST_F(RecordT13RepositoryTest, ListCarriesBothLinkedRowsUnderItsFlag) {
    auto listed = Link(car_, contractA_);
    auto hidden = Link(van_, contractB_, 10, true);
    Store<RecordT13>({listed, hidden});
    auto work = NewUnitOfWork();
    const auto rows = Await(work->Repository<RecordT13>().GetByFlagAsync(false));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Id, listed->Id);
    ASSERT_TRUE(rows[0]->RecordT04 && rows[0]->Vehicle);
    EXPECT_EQ(rows[0]->RecordT04->Id, contractA_);
    EXPECT_EQ(rows[0]->Vehicle->Id, car_);
    EXPECT_EQ(Await(work->Repository<RecordT13>().GetByFlagAsync(true)).size(), 1u);
}

TEST_F(RecordT13RepositoryTest, MergeTakesTheFirstRecordOfAPair) {
    // Into an empty table: the second record of a pair is left out.
    auto first = Link(car_, contractA_);
    // Same pair as the first record but an Id of its own, so it is the pair that makes it a
    // repeat.
    auto samePair = Link(car_, contractA_);
    auto otherPair = Link(van_, contractA_);
    const auto result = MergeAndSave({first, samePair, otherPair});
    // The table was empty before the merge, so the result has no value, yet LeftOut is still
    // filled in.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(result.LeftOut, 1u);
    EXPECT_TRUE(Read<RecordT13>(first->Id));
    EXPECT_FALSE(Read<RecordT13>(samePair->Id));
    EXPECT_TRUE(Read<RecordT13>(otherPair->Id));
    EXPECT_TRUE(Warned("left out the incoming record " + samePair->Id.ToString() +
                       ": another record has the same VehicleId and RecordT04Id"));
}

TEST_F(RecordT13RepositoryTest, MergeLeavesOutRecordsThatWouldRepeatAStoredPair) {
    auto carA = Link(car_, contractA_);
    auto carB = Link(car_, contractB_);
    auto vanA = Link(van_, contractA_);
    Store<RecordT13>({carA, carB, vanA});

    const auto newCopy = Link(car_, contractA_);        // a new record with carA's pair
    const auto ontoCarB = Moved(carA, car_, contractB_); // carA moved onto carB's pair
    const auto vanB = Moved(vanA, van_, contractB_);     // vanA moved to a free pair
    const auto vanAgain = Link(van_, contractB_);        // a new record with the pair vanA takes first
    // The order of the last two matters: vanB claims the free pair first, so vanAgain is the one
    // left out.
    const auto result = MergeAndSave({newCopy, ontoCarB, vanB, vanAgain});
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u) << "only the row the cloud lacks";
    // carB is the one stored row whose Id is in none of the incoming records. carA is not offered,
    // even though its incoming version was left out.
    EXPECT_EQ((*result)[0]->Id(), carB->Id);

    EXPECT_FALSE(Read<RecordT13>(newCopy->Id));
    EXPECT_EQ(Read<RecordT13>(carA->Id)->RecordT04Id, contractA_) << "the row keeps its pair";
    // The whole incoming version is refused, not just its pair: the newer stamp is not taken over
    // either.
    EXPECT_EQ(Read<RecordT13>(carA->Id)->ChangeStamp, carA->ChangeStamp);
    EXPECT_EQ(Read<RecordT13>(vanA->Id)->RecordT04Id, contractB_);
    EXPECT_FALSE(Read<RecordT13>(vanAgain->Id));
    EXPECT_EQ(CountRows<RecordT13>(), 3);
    // These are newCopy, ontoCarB and vanAgain. vanB is taken as an update of vanA, so the row
    // count stays 3.
    EXPECT_EQ(result.LeftOut, 3u);
    EXPECT_TRUE(Warned("left out the incoming record " + newCopy->Id.ToString() +
                       ": another record has the same VehicleId and RecordT04Id"));
}

} // namespace
} // namespace repotest
