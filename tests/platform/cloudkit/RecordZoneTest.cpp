#include "CloudTestSupport.h"

namespace cloudtest {
namespace {

class RecordZones : public CloudTest {};

std::vector<std::string> ZoneNames(const std::vector<RecordZone>& zones) {
    std::vector<std::string> names;
    for (const auto& zone : zones) names.push_back(zone.Id().ZoneName);
    return names;
}

CLOUD_STORES(RecordZones);

TEST_P(RecordZones, SavedZoneIsFetchedByIdAndListedOnce) {
    RecordZone fetched = Await(Db().FetchRecordZoneAsync(RecordZoneID{"Logbook"}));
    EXPECT_EQ(fetched.Id(), (RecordZoneID{"Logbook", std::string(CurrentUserDefaultName)}));

    // Saving an existing zone again keeps it, and its records, as they are.
    ASSERT_EQ(Save(Db(), NewRecord("Vehicle", "v1")).Code(), 0);
    MakeZone(Db(), "Logbook");
    MakeZone(Db(), "Archive");
    EXPECT_EQ(ZoneNames(Await(Db().FetchAllRecordZonesAsync())), (std::vector<std::string>{"Archive", "Logbook"}));
    EXPECT_TRUE(Exists("v1"));
}

TEST_P(RecordZones, MissingZoneIsZoneNotFound) {
    const RecordZoneID otherOwner{"Logbook", "someone-else"};
    for (const RecordZoneID& missing : {RecordZoneID{"Nowhere"}, otherOwner}) {
        SCOPED_TRACE(missing.ZoneName + "/" + missing.OwnerName);
        EXPECT_EQ(CodeOf(Db().FetchRecordZoneAsync(missing)), ErrorCode::ZoneNotFound);
        EXPECT_EQ(CodeOf(Db().DeleteRecordZoneAsync(missing)), ErrorCode::ZoneNotFound);
        EXPECT_EQ(Fetch(Db(), RecordID{"v1", missing}).Code(), ErrorCode::ZoneNotFound);
    }
    EXPECT_EQ(CodeOf(Db().SaveRecordZoneAsync(RecordZone(""))), ErrorCode::InvalidArguments);
}

TEST_P(RecordZones, DeletingZoneDeletesItsRecordsAndTheirAssets) {
    RecordZoneID archive = MakeZone(Db(), "Archive");
    auto photo = NewRecord("Photo", "p1");
    photo->Set("file", Asset(WriteFile("p1.jpg", "jpeg")));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);
    auto kept = std::make_shared<Record>("Photo", RecordID{"p1", archive});
    ASSERT_EQ(Save(Db(), kept).Code(), 0);
    ASSERT_EQ(StoredAssetCount(), 1u);

    EXPECT_EQ(Await(Db().DeleteRecordZoneAsync(Zone())), Zone());

    EXPECT_EQ(ZoneNames(Await(Db().FetchAllRecordZonesAsync())), (std::vector<std::string>{"Archive"}));
    EXPECT_EQ(StoredAssetCount(), 0u);
    EXPECT_TRUE(Fetch(Db(), RecordID{"p1", archive}).record);
    // A zone made again under the old name starts empty.
    MakeZone(Db(), "Logbook");
    EXPECT_EQ(Fetch(Db(), Id("p1")).Code(), ErrorCode::UnknownItem);
    EXPECT_TRUE(QueryAll(Db(), "Photo", Zone()).names.empty());
}

} // namespace
} // namespace cloudtest
