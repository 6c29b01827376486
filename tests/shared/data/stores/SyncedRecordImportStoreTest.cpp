// The import of the records fetched from the cloud, over the real merges of
// a real database: every kind reaches its own table and is saved, the merge's
// result is handed on as it is, and an import is applied whole or not at all.
#include "shared/data/stores/StoreTestSupport.h"

#include "shared/app/AppConstants.h"
#include "shared/data/stores/SyncedRecordImportStore.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <utility>

namespace storetest {
namespace {

using platform::core::TimeSpan;

// The cloud's copies are older than the fixture's clock, so a stamp of the
// clock in a stored row would show at once.
const DateTime CloudTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);

std::string CloudStamp(int second = 0) {
    return kelo::ChangeStampText(CloudTime + TimeSpan::FromSeconds(second));
}

// The rows that the records of a kind refer to.
struct Principals {
    Guid vehicle;
    Guid shop;
    std::vector<Guid> expenses;   // one per maintenance record, which owns its expense alone
    std::vector<Guid> recordT04s; // one per RecordT13 record: a pair is linked once
    Guid maintenance;
};

// What an import yielded: none, or the key (as text) and change kind of each model.
using Offered = std::optional<std::vector<std::pair<std::string, int>>>;

Offered Sorted(Offered offered) {
    if (offered) std::sort(offered->begin(), offered->end());
    return offered;
}

std::vector<std::string> Texts(const std::vector<Guid>& ids) {
    std::vector<std::string> texts;
    for (const auto& id : ids) texts.push_back(id.ToString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// One kind's import operation and table, seen through one face.
struct ImportKind {
    std::string name;
    // Imports one record per key, each with the cloud's stamp.
    std::function<Offered(SyncedRecordImportStore&, const Principals&, const std::vector<Guid>&)> import;
    std::function<std::vector<Guid>(AppDbContext&)> storedIds;
};

template <class Row>
using Maker = std::shared_ptr<FetchedOf<Row>> (*)(const Principals&, std::size_t index, const Guid& id);

template <class Row>
ImportKind KindOf(Maker<Row> make) {
    ImportKind kind;
    kind.name = std::string(platform::orm::Table<Row>::Def().Name);
    kind.import = [make](SyncedRecordImportStore& store, const Principals& principals,
                         const std::vector<Guid>& ids) -> Offered {
        std::vector<std::shared_ptr<FetchedOf<Row>>> incoming;
        for (std::size_t i = 0; i < ids.size(); ++i) incoming.push_back(make(principals, i, ids[i]));
        const auto result = Await(store.ImportAsync<Row>(std::move(incoming)));
        if (!result) return std::nullopt;
        Offered offered(std::in_place);
        for (const auto& model : *result) offered->emplace_back(model->Id().ToString(), model->ChangeKind());
        return offered;
    };
    kind.storedIds = [](AppDbContext& context) {
        auto query = context.Set<Row>().Query();
        std::vector<Guid> ids;
        for (const auto& row : query.AsNoTracking().ToList()) ids.push_back(row->Id);
        return ids;
    };
    return kind;
}

template <class R>
std::shared_ptr<R> Stamped(const Guid& id) {
    auto record = std::make_shared<R>();
    record->Id = id;
    record->ChangeStamp = CloudStamp();
    return record;
}

std::vector<ImportKind> EveryKind() {
    return {
        KindOf<RecordT01>([](const Principals&, std::size_t, const Guid& id) { return Stamped<RecordT01>(id); }),
        KindOf<Vehicle>([](const Principals&, std::size_t, const Guid& id) { return Stamped<Vehicle>(id); }),
        KindOf<Shop>([](const Principals&, std::size_t, const Guid& id) { return Stamped<Shop>(id); }),
        KindOf<Expense>([](const Principals& p, std::size_t, const Guid& id) {
                            auto record = Stamped<Expense>(id);
                            record->VehicleId = p.vehicle;
                            return record;
                        }),
        KindOf<RecordT11>([](const Principals& p, std::size_t, const Guid& id) {
                              auto record = Stamped<RecordT11>(id);
                              record->VehicleId = p.vehicle;
                              return record;
                          }),
        KindOf<Maintenance>([](const Principals& p, std::size_t i, const Guid& id) {
                                auto record = Stamped<Maintenance>(id);
                                record->VehicleId = p.vehicle;
                                record->ShopId = p.shop;
                                record->ExpenseId = p.expenses.at(i);
                                return record;
                            }),
        KindOf<SupportingDocument>([](const Principals& p, std::size_t, const Guid& id) {
                                       auto model = std::make_shared<SupportingDocumentModel>();
                                       model->SetId(id);
                                       model->SetMaintenanceId(p.maintenance);
                                       model->SetChangeStamp(CloudTime);
                                       return model;
                                   }),
        KindOf<RecordT04>([](const Principals&, std::size_t, const Guid& id) { return Stamped<RecordT04>(id); }),
        KindOf<RecordT13>([](const Principals& p, std::size_t i, const Guid& id) {
                              auto record = Stamped<RecordT13>(id);
                              record->VehicleId = p.vehicle;
                              record->RecordT04Id = p.recordT04s.at(i);
                              return record;
                          }),
        KindOf<RecordT03>([](const Principals&, std::size_t, const Guid& id) { return Stamped<RecordT03>(id); }),
        KindOf<ScheduledService>([](const Principals& p, std::size_t, const Guid& id) {
                                     auto record = Stamped<ScheduledService>(id);
                                     record->VehicleId = p.vehicle;
                                     record->ShopId = p.shop;
                                     return record;
                                 }),
        KindOf<RecordT16>([](const Principals& p, std::size_t, const Guid& id) {
                              auto model = std::make_shared<RecordT16Model>();
                              model->SetId(id);
                              model->SetVehicleId(p.vehicle);
                              model->SetExtra1(p.vehicle.ToString());
                              model->SetChangeStamp(CloudTime);
                              return model;
                          }),
    };
}

class EveryKindImportTest : public StoreTest, public ::testing::WithParamInterface<ImportKind> {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Each kind's own table stays empty until the test imports into it.
        const std::string& name = GetParam().name;
        if (name != "Vehicle") principals_.vehicle = NewVehicle()->Id;
        if (name != "Shop") principals_.shop = NewShop()->Id;
        if (name == "Maintenance")
            for (int i = 0; i < 2; ++i) principals_.expenses.push_back(NewExpense(principals_.vehicle)->Id);
        if (name == "RecordT13") {
            std::vector<std::shared_ptr<RecordT04>> rows;
            for (int i = 0; i < 2; ++i) {
                rows.push_back(Stamped<RecordT04>(Guid::NewGuid()));
                principals_.recordT04s.push_back(rows.back()->Id);
            }
            Store(rows);
        }
        if (name == "SupportingDocument") {
            auto maintenance = Stamped<Maintenance>(Guid::NewGuid());
            maintenance->VehicleId = principals_.vehicle;
            maintenance->ShopId = principals_.shop;
            maintenance->ExpenseId = NewExpense(principals_.vehicle)->Id;
            Store<Maintenance>({maintenance});
            principals_.maintenance = maintenance->Id;
        }
    }

    // One import on a unit of work of its own, as the facade runs it.
    Offered Import(const std::vector<Guid>& ids) const {
        auto work = NewUnitOfWork();
        SyncedRecordImportStore store(*work);
        return GetParam().import(store, principals_, ids);
    }
    std::vector<std::string> StoredIds() const {
        auto context = NewContext();
        return Texts(GetParam().storedIds(*context));
    }

    Principals principals_;
};

TEST_P(EveryKindImportTest, ReachesItsOwnTableSavesAndHandsTheMergeResultOn) {
    const std::vector<Guid> ids = {Guid::NewGuid(), Guid::NewGuid()};
    EXPECT_EQ(Import({}), Offered(std::in_place)) << "both sides empty: an empty list, not none";

    EXPECT_EQ(Import(ids), std::nullopt) << "into an empty table: none, nothing to upload";
    EXPECT_EQ(StoredIds(), Texts(ids)) << "the added records are saved";

    // The rows kept the cloud's stamps: the same copies again change nothing and offer nothing.
    EXPECT_EQ(Import(ids), Offered(std::in_place));

    const Offered everyRowAsNew = std::vector<std::pair<std::string, int>>{{ids[0].ToString(), 0},
                                                                          {ids[1].ToString(), 0}};
    EXPECT_EQ(Sorted(Import({})), Sorted(everyRowAsNew)) << "nothing incoming: every local row, as new";
    EXPECT_EQ(StoredIds(), Texts(ids));
    EXPECT_TRUE(CloudCalls().empty()) << "the import never talks to the cloud itself";
}

INSTANTIATE_TEST_SUITE_P(SyncedRecordImportStore, EveryKindImportTest, ::testing::ValuesIn(EveryKind()),
                         [](const auto& info) { return info.param.name; });

class ImportStoreTest : public StoreTest {
protected:
    static std::shared_ptr<RecordT04> NewT04(std::string name, int second, std::optional<Guid> id = std::nullopt) {
        auto record = Stamped<RecordT04>(id.value_or(Guid::NewGuid()));
        record->Name = std::move(name);
        record->ChangeStamp = CloudStamp(second);
        return record;
    }
    // Another version of a record: the same key, its own name and stamp.
    static std::shared_ptr<RecordT04> CopyOf(const std::shared_ptr<RecordT04>& record, std::string name, int second) {
        return NewT04(std::move(name), second, record->Id);
    }

    MergeResult<RecordT04Model> ImportT04(std::vector<std::shared_ptr<RecordT04>> incoming) const {
        return Run<SyncedRecordImportStore>(
            [&](auto& store) { return store.template ImportAsync<RecordT04>(std::move(incoming)); });
    }
    std::optional<std::string> StoredName(const Guid& id) const {
        const auto row = Read<RecordT04>(id);
        return row ? row->Name : std::optional<std::string>("(no row)");
    }
    void Execute(const std::string& sql) const { NewContext()->GetConnection().ExecuteScript(sql); }
};

TEST_F(ImportStoreTest, NewerCopiesWinAndTheCallerGetsWhatTheCloudLacksOrHoldsOlder) {
    const auto older = NewT04("older here", 10);
    const auto newer = NewT04("newer here", 30);
    const auto same = NewT04("same", 10);
    const auto localOnly = NewT04("only here", 10);
    Store<RecordT04>({older, newer, same, localOnly});
    const auto fresh = NewT04("new from the cloud", 5);

    const auto result = ImportT04({CopyOf(older, "newer in the cloud", 20), CopyOf(newer, "older in the cloud", 20),
                                   CopyOf(same, "same stamp", 10), fresh});

    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0]->Id(), newer->Id);
    EXPECT_EQ((*result)[0]->ChangeKind(), 1);
    EXPECT_EQ((*result)[0]->Name(), "newer here") << "the local values go up";
    EXPECT_EQ((*result)[1]->Id(), localOnly->Id);
    EXPECT_EQ((*result)[1]->ChangeKind(), 0);

    EXPECT_EQ(StoredName(older->Id), "newer in the cloud");
    EXPECT_EQ(StoredName(newer->Id), "newer here");
    EXPECT_EQ(StoredName(same->Id), "same") << "equal stamps change nothing";
    EXPECT_EQ(StoredName(localOnly->Id), "only here") << "nothing is deleted";
    EXPECT_EQ(StoredName(fresh->Id), "new from the cloud");
    EXPECT_EQ(Read<RecordT04>(fresh->Id)->ChangeStamp, CloudStamp(5)) << "an added record keeps the cloud's stamp";
    EXPECT_TRUE(CloudCalls().empty());
}

// The merge writes a newer copy over its row at once; the records it adds
// reach the table only with the save. A save that fails must not leave the
// first without the second.
TEST_F(ImportStoreTest, AFailedSaveUndoesTheWholeImportAndTheNextImportTakesItAll) {
    const auto older = NewT04("older here", 10);
    Store<RecordT04>({older});
    Execute("CREATE TRIGGER refuse_t04 BEFORE INSERT ON \"RecordT04\" WHEN NEW.\"Name\" = 'refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto fresh = NewT04("new from the cloud", 10);
    const auto refused = NewT04("refused", 10);
    const std::vector<std::shared_ptr<RecordT04>> incoming = {CopyOf(older, "newer in the cloud", 20), fresh,
                                                              refused};

    EXPECT_ANY_THROW(ImportT04(incoming));
    EXPECT_EQ(StoredName(older->Id), "older here") << "the overwrite went with the failed save";
    EXPECT_EQ(Read<RecordT04>(older->Id)->ChangeStamp, CloudStamp(10));
    EXPECT_EQ(CountRows<RecordT04>(), 1);

    Execute("DROP TRIGGER refuse_t04");
    const auto result = ImportT04(incoming);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(StoredName(older->Id), "newer in the cloud");
    EXPECT_EQ(StoredName(fresh->Id), "new from the cloud");
    EXPECT_EQ(StoredName(refused->Id), "refused");
}

// A record that cannot be read is left out and the rest imported; the keys
// that the kind's last fetch could not read are left alone: their rows are
// neither overwritten nor offered, as their cloud copies may be newer.
TEST_F(ImportStoreTest, UnreadableRecordsAndKeysAreLeftAloneAndTheRestImported) {
    const auto older = NewT04("older here", 10);
    const auto other = NewT04("other", 10);
    const auto unreadHere = NewT04("newer here, unread in the cloud", 30);
    Store<RecordT04>({older, other, unreadHere});
    auto unreadable = CopyOf(other, "unreadable", 20);
    unreadable->ChangeStamp = "02.01.2024 03:04:25";
    const auto fresh = NewT04("new from the cloud", 10);
    cloud.recordT04->unreadKeys = {unreadHere->Id};

    const auto result = ImportT04({CopyOf(older, "newer in the cloud", 20), fresh, unreadable});
    EXPECT_EQ(result.LeftOut, 1u);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(StoredName(older->Id), "newer in the cloud");
    EXPECT_EQ(StoredName(other->Id), "other");
    EXPECT_EQ(StoredName(fresh->Id), "new from the cloud");
    EXPECT_EQ(StoredName(unreadHere->Id), "newer here, unread in the cloud");
}

// Files are stored before their rows are committed: a failed import leaves
// at most a spare copy, which the next import stores again with its row.
TEST_F(ImportStoreTest, AMediaRowIsCommittedOnlyWithItsFileInPlace) {
    const auto vehicle = NewVehicle();
    Execute("CREATE TRIGGER refuse_t16 BEFORE INSERT ON \"RecordT16\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto model = std::make_shared<RecordT16Model>();
    model->SetId(Guid::NewGuid());
    model->SetVehicleId(vehicle->Id);
    model->SetExtra1(vehicle->Id.ToString());
    model->SetChangeStamp(CloudTime);
    model->SetNumber1(2);
    model->SetDetail6("photo.jpg");
    model->SetFirstFilePath(SourceFile("download.jpg", "from the cloud").string());
    const auto stored = Storage().Root() / vehicle->Id.ToString() / AppConstants::FirstFileSubfolder / "photo.jpg";
    auto import = [&] {
        return Run<SyncedRecordImportStore>([&](auto& store) { return store.template ImportAsync<RecordT16>({model}); });
    };

    EXPECT_ANY_THROW(import());
    EXPECT_EQ(CountRows<RecordT16>(), 0);
    EXPECT_TRUE(std::filesystem::exists(stored)) << "a spare copy, no row without its file";

    Execute("DROP TRIGGER refuse_t16");
    EXPECT_EQ(import(), std::nullopt);
    ASSERT_TRUE(Read<RecordT16>(model->Id()));
    EXPECT_EQ(Read<RecordT16>(model->Id())->Detail6, "photo.jpg");
    EXPECT_TRUE(std::filesystem::exists(stored));
}

struct ImportSwitchCase {
    const char* name;
    std::optional<int> value; // the settings row of kind 0, or none
    bool enabled;
};

class ImportCloudSwitchTest : public StoreTest, public ::testing::WithParamInterface<ImportSwitchCase> {};

TEST_P(ImportCloudSwitchTest, OnlyTheValueOneMeansOn) {
    SetCloudSwitch(GetParam().value);
    EXPECT_EQ(Run<SyncedRecordImportStore>([](auto& store) { return store.IsCloudSyncEnabledAsync(); }),
              GetParam().enabled);
    EXPECT_EQ(CountRows<KindRecord>(), GetParam().value ? 1 : 0) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(SyncedRecordImportStore, ImportCloudSwitchTest,
                         ::testing::Values(ImportSwitchCase{"NoRow", std::nullopt, false},
                                           ImportSwitchCase{"Off", 0, false}, ImportSwitchCase{"On", 1, true},
                                           ImportSwitchCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storetest
