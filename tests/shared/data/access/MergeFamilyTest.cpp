// The merge of incoming records, run for every member of the family over a
// real database: the same cases, each member with its own columns, kept
// columns, reference checks and stamp type.
#include "shared/data/access/RepositoryTestSupport.h"

#include "platform/core/CultureInfo.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/RecordKind.h"
#include "shared/data/models/ModelBinding.h"
#include "shared/data/models/RowModels.h"

#include <functional>
#include <optional>

namespace repotest {
namespace {

using platform::core::DateTimeKind;
using platform::core::TimeSpan;
using platform::orm::Table;
using platform::orm::Value;
using platform::orm::ValueType;

const DateTime BaseTime(2024, 3, 1, 8, 0, 0, DateTimeKind::Utc);

std::string TextStamp(int second, bool secondPattern = false) {
    const DateTime time = BaseTime + TimeSpan::FromSeconds(second);
    return secondPattern ? time.ToString(kelo::ChangeStampFormatAlt, platform::core::CultureInfo::InvariantCulture())
                         : kelo::ChangeStampText(time);
}

// The principal rows the records refer to: one vehicle and one shop, and an
// expense per seed (a maintenance owns its expense alone) and a RecordT04 row
// per seed (a vehicle is linked to it by one RecordT13 row alone), and one
// maintenance entry for the documents.
struct Principals {
    Guid vehicle;
    Guid shop;
    std::vector<Guid> expenses;
    std::vector<Guid> recordT04s;
    Guid maintenance;
};

template <class R>
std::vector<Value> ColumnValues(const R& record) {
    std::vector<Value> values;
    for (const auto& column : Table<R>::Def().Columns) values.push_back(column.Get(record));
    return values;
}

// A record of any member, by its key.
struct Entry {
    Guid id;
    std::shared_ptr<void> record;
};

// What a merge yielded of one model: its key, change kind and column values.
struct Reported {
    Guid id;
    int changeKind;
    std::vector<Value> values;
};
// What a merge yielded, and how many incoming records it left out.
struct Outcome : std::optional<std::vector<Reported>> {
    using std::optional<std::vector<Reported>>::optional;
    std::size_t leftOut = 0;
};

// One member of the family seen through one face.
class Member {
public:
    virtual ~Member() = default;
    virtual std::string Name() const = 0;
    virtual bool TextStamps() const = 0;
    virtual std::size_t ForeignKeyCount() const = 0;
    // Every column but the key from seed, the stamp `second` seconds after
    // the base time, the foreign keys naming stored principals.
    virtual Entry Make(const Principals& principals, int seed, int second, bool secondPattern = false,
                       std::optional<Guid> id = std::nullopt) const = 0;
    virtual void SetTextStamp(Entry& entry, std::optional<std::string> stamp) const = 0;
    virtual void SetId(Entry& entry, const Guid& id) const = 0;
    // Whether the merge takes the keys of the cloud records the fetch could not read.
    virtual bool TakesUnreadKeys() const = 0;
    // Points the foreign key at position `which` of the table to a missing row.
    virtual void BreakReference(Entry& entry, std::size_t which) const = 0;
    virtual void Store(const std::function<std::unique_ptr<AppDbContext>()>& newContext,
                       const std::vector<Entry>& entries) const = 0;
    virtual Outcome Merge(UnitOfWork& work, const std::vector<Entry>& incoming,
                          const std::vector<Guid>& unreadable) const = 0;
    virtual std::size_t Count(AppDbContext& context) const = 0;
    // The stored row's column values; empty when there is none.
    virtual std::vector<Value> Stored(AppDbContext& context, const Guid& id) const = 0;
    virtual std::vector<Value> ValuesOf(const Entry& entry) const = 0;
    // Positions of the columns that a merge never changes in a local row.
    virtual std::vector<std::size_t> Kept() const = 0;
    // Positions of the columns that the yielded models do not carry.
    virtual std::vector<std::size_t> NotInModel() const = 0;
    virtual std::size_t StampColumn() const = 0;
};

// Columns named by the members of a column list.
template <class R, auto... Members>
std::vector<std::string_view> NamesOf(merge::Columns<Members...>) {
    return {platform::orm::Col<Members>().Name()...};
}

// A yielded model carries nothing a row does not explain.
template <class Model>
void CheckYielded(const Model&) {}
void CheckYielded(const RecordT16Model& m) {
    EXPECT_EQ(m.Extra1(), std::optional<std::string>(m.VehicleId().ToString()));
    EXPECT_FALSE(m.FirstFilePath() || m.SecondFilePath()) << "a yielded model carries no file paths";
}
void CheckYielded(const SupportingDocumentModel& m) {
    EXPECT_FALSE(m.FileSourcePath()) << "a yielded model carries no file path";
}
void CheckYielded(const VehicleModel& m) {
    // The model's numbers are optional; a model of a row always holds them.
    EXPECT_TRUE(m.Number1().has_value() && m.Number2().has_value());
}

// A member as its kind describes it: the columns its merge keeps, the
// columns its model does not hold, and its default flag, which is false in
// every record here (its rule has tests of its own).
template <class R>
class MemberOf final : public Member {
    using Kind = RecordKind<R>;
    using Model = ModelOf<R>;

public:
    MemberOf() {
        if constexpr (requires { typename Kind::Kept; }) kept_ = Positions(NamesOf<R>(typename Kind::Kept{}));
        if constexpr (requires { Kind::ExclusiveFlag; })
            unflagged_ = Positions({platform::orm::Col<Kind::ExclusiveFlag>().Name()});
        const auto& def = Table<R>::Def();
        for (std::size_t i = 0; i < def.Columns.size(); ++i)
            if (!BindingOf<R>().Find(def.Columns[i].Tag)) notInModel_.push_back(i);
    }

    std::string Name() const override { return std::string(Table<R>::Def().Name); }
    bool TextStamps() const override { return !std::is_same_v<decltype(R::ChangeStamp), DateTime>; }
    std::size_t ForeignKeyCount() const override { return Table<R>::Def().ForeignKeys.size(); }

    Entry Make(const Principals& principals, int seed, int second, bool secondPattern,
               std::optional<Guid> id) const override {
        auto record = std::make_shared<R>();
        record->Id = id.value_or(Guid::NewGuid());
        const auto& def = Table<R>::Def();
        for (std::size_t i = 1; i < def.Columns.size(); ++i) {
            const auto& column = def.Columns[i];
            if (column.Name == "ChangeStamp") continue;
            if (const auto* key = ForeignKey(column.Name)) {
                const std::string_view principal = key->PrincipalTable;
                column.Set(*record, Value(principal == "Vehicle"     ? principals.vehicle
                                          : principal == "Shop"      ? principals.shop
                                          : principal == "RecordT04" ? principals.recordT04s.at(seed)
                                          : principal == "Maintenance" ? principals.maintenance
                                                                     : principals.expenses.at(seed)));
                continue;
            }
            const int n = static_cast<int>(i);
            switch (column.Type) {
            case ValueType::Text:
                column.Set(*record, Value("c" + std::to_string(n) + "-" + std::to_string(seed)));
                break;
            case ValueType::Bool: column.Set(*record, Value(!IsUnflagged(i) && (seed + n) % 2 == 1)); break;
            case ValueType::Int: column.Set(*record, Value(seed * 10 + n)); break;
            case ValueType::DateTime: column.Set(*record, Value(DateTime(2000 + seed, 1 + n % 12, 1 + n))); break;
            case ValueType::Decimal:
                column.Set(*record, Value(Decimal::Parse(std::to_string(seed) + "." + std::to_string(n))));
                break;
            case ValueType::Guid: column.Set(*record, Value(Guid::NewGuid())); break;
            case ValueType::Binary: break;
            }
        }
        if constexpr (std::is_same_v<decltype(R::ChangeStamp), DateTime>)
            record->ChangeStamp = BaseTime + TimeSpan::FromSeconds(second);
        else
            record->ChangeStamp = TextStamp(second, secondPattern);
        return {record->Id, record};
    }

    void SetTextStamp(Entry& entry, std::optional<std::string> stamp) const override {
        if constexpr (!std::is_same_v<decltype(R::ChangeStamp), DateTime>) Of(entry).ChangeStamp = std::move(stamp);
    }

    void SetId(Entry& entry, const Guid& id) const override {
        Of(entry).Id = id;
        entry.id = id;
    }
    bool TakesUnreadKeys() const override {
        return requires(RepositoryOf<R>& repository) {
            repository.MergeIncomingAsync({}, std::vector<Guid>{});
        };
    }

    void BreakReference(Entry& entry, std::size_t which) const override {
        const auto& key = Table<R>::Def().ForeignKeys.at(which);
        Table<R>::Def().FindColumnByName(key.Column)->Set(Of(entry), Value(Guid::NewGuid()));
    }

    void Store(const std::function<std::unique_ptr<AppDbContext>()>& newContext,
               const std::vector<Entry>& entries) const override {
        auto context = newContext();
        for (const auto& entry : entries) context->Set<R>().Add(std::make_shared<R>(Of(entry)));
        context->SaveChanges();
    }

    Outcome Merge(UnitOfWork& work, const std::vector<Entry>& incoming,
                  const std::vector<Guid>& unreadable) const override {
        auto& repository = work.template Repository<R>();
        auto merge = [&](auto list) {
            if constexpr (requires { repository.MergeIncomingAsync(std::move(list), unreadable); })
                return Await(repository.MergeIncomingAsync(std::move(list), unreadable));
            else
                return Await(repository.MergeIncomingAsync(std::move(list)));
        };
        MergeResult<Model> result;
        if constexpr (std::is_same_v<R, RecordT16>) {
            std::vector<std::shared_ptr<RecordT16Model>> models;
            for (const auto& entry : incoming) models.push_back(T16ModelOf(Of(entry)));
            result = merge(std::move(models));
        } else if constexpr (std::is_same_v<R, SupportingDocument>) {
            std::vector<std::shared_ptr<SupportingDocumentModel>> models;
            for (const auto& entry : incoming) models.push_back(DocumentModelOf(Of(entry)));
            result = merge(std::move(models));
        } else {
            std::vector<std::shared_ptr<R>> records;
            for (const auto& entry : incoming) records.push_back(std::make_shared<R>(Of(entry)));
            result = merge(std::move(records));
        }
        Outcome outcome;
        outcome.leftOut = result.LeftOut;
        if (!result) return outcome;
        outcome.emplace();
        for (const auto& model : *result)
            outcome->push_back({IdOf(*model), ChangeKindOf(*model), ColumnValues(*Row(*model))});
        return outcome;
    }

    std::size_t Count(AppDbContext& context) const override {
        return static_cast<std::size_t>(context.Set<R>().Query().Count());
    }

    std::vector<Value> Stored(AppDbContext& context, const Guid& id) const override {
        auto query = context.Set<R>().Where(platform::orm::Col<&R::Id>() == id);
        auto row = query.AsNoTracking().FirstOrDefault();
        return row ? ColumnValues(*row) : std::vector<Value>{};
    }

    std::vector<Value> ValuesOf(const Entry& entry) const override {
        return ColumnValues(*std::static_pointer_cast<R>(entry.record));
    }
    std::vector<std::size_t> Kept() const override { return kept_; }
    std::vector<std::size_t> NotInModel() const override { return notInModel_; }
    std::size_t StampColumn() const override { return Positions({"ChangeStamp"}).front(); }

    // The model that the cloud synchroniser of RecordT16 hands over.
    static std::shared_ptr<RecordT16Model> T16ModelOf(const RecordT16& row) {
        auto model = std::make_shared<RecordT16Model>();
        model->SetId(row.Id);
        model->SetName(row.Name);
        model->SetDescription(row.Description);
        model->SetDetail6(row.Detail6);
        model->SetDetail7(row.Detail7);
        model->SetNumber1(row.Number1);
        model->SetText1(row.Text1);
        model->SetText2(row.Text2);
        model->SetVehicleId(row.VehicleId);
        model->SetExtra1(row.VehicleId.ToString());
        model->SetFlag1(row.Flag1);
        model->SetFlag2(row.Flag2);
        model->SetChangeStamp(row.ChangeStamp);
        model->SetDate1(row.Date1);
        model->SetFlag3(row.Flag3);
        model->SetNumber2(row.Number2);
        return model;
    }

    // The model that the cloud synchroniser of SupportingDocument hands over, without a file.
    static std::shared_ptr<SupportingDocumentModel> DocumentModelOf(const SupportingDocument& row) {
        auto model = std::make_shared<SupportingDocumentModel>();
        model->SetId(row.Id);
        model->SetName(row.Name);
        model->SetText1(row.Text1);
        model->SetDetail6(row.Detail6);
        model->SetDetail7(row.Detail7);
        model->SetMaintenanceId(row.MaintenanceId);
        model->SetDate(row.Date);
        model->SetChangeStamp(row.ChangeStamp);
        return model;
    }

private:
    // The settings rows' model is a plain record.
    template <class M>
    static Guid IdOf(const M& model) {
        if constexpr (requires { model.Id(); }) return model.Id();
        else return model.Id;
    }
    template <class M>
    static int ChangeKindOf(const M& model) {
        if constexpr (requires { model.ChangeKind(); }) return model.ChangeKind();
        else return model.ChangeKind;
    }
    static R& Of(const Entry& entry) { return *std::static_pointer_cast<R>(entry.record); }
    bool IsUnflagged(std::size_t position) const {
        for (auto p : unflagged_)
            if (p == position) return true;
        return false;
    }
    static const platform::orm::ForeignKeyDef* ForeignKey(std::string_view column) {
        for (const auto& key : Table<R>::Def().ForeignKeys)
            if (key.Column == column) return &key;
        return nullptr;
    }
    static std::vector<std::size_t> Positions(const std::vector<std::string_view>& names) {
        std::vector<std::size_t> positions;
        const auto& columns = Table<R>::Def().Columns;
        for (auto name : names)
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i].Name == name) positions.push_back(i);
        return positions;
    }

    // The row that a yielded model describes, to compare it with the stored row.
    static std::shared_ptr<R> Row(const Model& model) {
        CheckYielded(model);
        return ToRow(model);
    }

    std::vector<std::size_t> kept_;
    std::vector<std::size_t> notInModel_;
    std::vector<std::size_t> unflagged_;
};

// The kinds that have a merge, named by their tables.
template <class... R>
struct KindList {
    static std::vector<std::string> Names() { return {std::string(Table<R>::Def().Name)...}; }
    static std::shared_ptr<const Member> Make(const std::string& name) {
        std::shared_ptr<const Member> member;
        ((Table<R>::Def().Name == name ? (void)(member = std::make_shared<MemberOf<R>>()) : (void)0), ...);
        return member;
    }
};
using EveryMember = KindList<RecordT01, RecordT03, Expense, RecordT04, Maintenance, RecordT16, RecordT11, RecordT13,
                             ScheduledService, Shop, KindRecord, Theme, SupportingDocument, Vehicle>;

class MergeFamilyTest : public RepositoryTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        member_ = EveryMember::Make(GetParam());
        // The vehicles' own merge sees its table as the test fills it.
        if (member_->Name() != "Vehicle") principals_.vehicle = NewVehicle()->Id;
        // The shops' own merge sees its table as the test fills it.
        if (member_->Name() != "Shop") principals_.shop = NewShop()->Id;
        // Expenses are principals only of the maintenance entries, each of its own.
        if (member_->Name() == "Maintenance") {
            std::vector<std::shared_ptr<Expense>> expenses;
            for (int i = 0; i < 64; ++i) {
                expenses.push_back(std::make_shared<Expense>());
                expenses.back()->Id = Guid::NewGuid();
                expenses.back()->VehicleId = principals_.vehicle;
                principals_.expenses.push_back(expenses.back()->Id);
            }
            RepositoryTest::Store(expenses);
        }
        if (member_->Name() == "SupportingDocument") {
            auto maintenance = std::make_shared<Maintenance>();
            maintenance->Id = Guid::NewGuid();
            maintenance->VehicleId = principals_.vehicle;
            maintenance->ShopId = principals_.shop;
            maintenance->ExpenseId = NewExpense(principals_.vehicle)->Id;
            RepositoryTest::Store<Maintenance>({maintenance});
            principals_.maintenance = maintenance->Id;
        }
        if (member_->Name() == "RecordT13") {
            std::vector<std::shared_ptr<RecordT04>> rows;
            for (int i = 0; i < 64; ++i) {
                rows.push_back(std::make_shared<RecordT04>());
                rows.back()->Id = Guid::NewGuid();
                principals_.recordT04s.push_back(rows.back()->Id);
            }
            RepositoryTest::Store(rows);
        }
    }

    Entry Make(int seed, int second, bool secondPattern = false) const {
        return member_->Make(principals_, seed, second, secondPattern);
    }
    // Another version of the record with the key.
    Entry Version(const Entry& of, int seed, int second, bool secondPattern = false) const {
        return member_->Make(principals_, seed, second, secondPattern, of.id);
    }
    void Store(const std::vector<Entry>& entries) const {
        member_->Store([this] { return NewContext(); }, entries);
    }
    // Runs the merge on a unit of work of its own and saves it, as the import does.
    Outcome MergeAndSave(const std::vector<Entry>& incoming, const std::vector<Guid>& unreadable = {}) const {
        auto work = NewUnitOfWork();
        auto outcome = member_->Merge(*work, incoming, unreadable);
        Await(work->SaveAsync());
        return outcome;
    }
    std::vector<Value> Stored(const Guid& id) const {
        auto context = NewContext();
        return member_->Stored(*context, id);
    }
    std::size_t Count() const {
        auto context = NewContext();
        return member_->Count(*context);
    }
    // The values a row has after the incoming copy overwrote it.
    std::vector<Value> Overwritten(const Entry& local, const Entry& incoming) const {
        auto expected = member_->ValuesOf(incoming);
        const auto localValues = member_->ValuesOf(local);
        for (auto i : member_->Kept()) expected[i] = localValues[i];
        return expected;
    }
    // The values a model of the row carries.
    std::vector<Value> AsModel(std::vector<Value> values) const {
        for (auto i : member_->NotInModel()) values[i] = Value();
        return values;
    }
    std::vector<Value> AsModel(const Reported& reported) const { return AsModel(reported.values); }
    bool Warned(const std::string& text) const {
        for (const auto& warning : Warnings())
            if (warning.find(member_->Name()) != std::string::npos && warning.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<const Member> member_;
    Principals principals_;
};

TEST_P(MergeFamilyTest, NothingIncomingYieldsEveryLocalRowForCreation) {
    auto none = MergeAndSave({});
    ASSERT_TRUE(none.has_value()) << "an empty list, not none";
    EXPECT_TRUE(none->empty());

    const std::vector<Entry> local = {Make(0, 10), Make(2, 10), Make(4, 10)};
    Store(local);
    auto outcome = MergeAndSave({});
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->size(), 3u);
    for (std::size_t i = 0; i < local.size(); ++i) {
        EXPECT_EQ((*outcome)[i].id, local[i].id) << "in the order the table gives the rows";
        EXPECT_EQ((*outcome)[i].changeKind, 0);
        EXPECT_EQ(AsModel((*outcome)[i]), AsModel(member_->ValuesOf(local[i])));
        EXPECT_EQ(Stored(local[i].id), member_->ValuesOf(local[i])) << "nothing written";
    }
}

TEST_P(MergeFamilyTest, EmptyTableTakesTheNewestCopyOfEachKeyAndYieldsNone) {
    const Entry first = Make(1, 10), newerFirst = Version(first, 5, 20);
    const Entry second = Make(3, 10), olderSecond = Version(second, 6, 5);
    std::vector<Entry> incoming = {first, second, newerFirst, olderSecond};
    Entry orphan = Make(7, 10);
    if (member_->ForeignKeyCount() > 0) {
        member_->BreakReference(orphan, 0);
        incoming.push_back(orphan);
    }

    const auto outcome = MergeAndSave(incoming);
    EXPECT_FALSE(outcome.has_value()) << "none, not an empty list";
    EXPECT_EQ(Stored(first.id), member_->ValuesOf(newerFirst)) << "the newest copy of a key counts";
    EXPECT_EQ(Stored(second.id), member_->ValuesOf(second));
    EXPECT_TRUE(Stored(orphan.id).empty());
    EXPECT_TRUE(Warned("the key " + first.id.ToString() + " came more than once"));
    EXPECT_EQ(outcome.leftOut, member_->ForeignKeyCount() > 0 ? 1u : 0u) << "a repeated key is no record lost";
    if (member_->ForeignKeyCount() > 0) {
        EXPECT_TRUE(Warned("left out the incoming record " + orphan.id.ToString() +
                           ": a row that the record refers to is missing"));
    }
}

TEST_P(MergeFamilyTest, NewerStampWinsRowByRow) {
    const Entry same = Make(0, 10), sameIn = Version(same, 1, 10);
    const Entry older = Make(2, 10), newerIn = Version(older, 3, 20);
    const Entry newer = Make(4, 30), olderIn = Version(newer, 5, 20);
    const Entry localOnly = Make(6, 10);
    // Stamps in the second pattern read as well, also beside the first one.
    const Entry olderAlt = Make(8, 40, true), newerAltIn = Version(olderAlt, 9, 50, true);
    const Entry newerMixed = Make(10, 60), olderAltIn = Version(newerMixed, 11, 59, true);
    const Entry fresh = Make(13, 10);
    Store({same, older, newer, localOnly, olderAlt, newerMixed});

    const std::vector<Entry> incoming = {olderAltIn, newerIn, fresh, sameIn, olderIn, newerAltIn};
    const auto outcome = MergeAndSave(incoming);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->size(), 3u);
    // First the rows that are newer here, in incoming order, then the rows the cloud lacks.
    EXPECT_EQ((*outcome)[0].id, newerMixed.id);
    EXPECT_EQ((*outcome)[1].id, newer.id);
    EXPECT_EQ((*outcome)[2].id, localOnly.id);
    EXPECT_EQ((*outcome)[0].changeKind, 1);
    EXPECT_EQ((*outcome)[1].changeKind, 1);
    EXPECT_EQ((*outcome)[2].changeKind, 0);
    EXPECT_EQ(AsModel((*outcome)[1]), AsModel(member_->ValuesOf(newer))) << "every value from the local row";

    EXPECT_EQ(Stored(fresh.id), member_->ValuesOf(fresh));
    EXPECT_EQ(Stored(older.id), Overwritten(older, newerIn)) << "with the incoming stamp";
    EXPECT_EQ(Stored(olderAlt.id), Overwritten(olderAlt, newerAltIn));
    EXPECT_EQ(Stored(same.id), member_->ValuesOf(same));
    EXPECT_EQ(Stored(newer.id), member_->ValuesOf(newer));
    EXPECT_EQ(Stored(newerMixed.id), member_->ValuesOf(newerMixed));
    EXPECT_EQ(Stored(localOnly.id), member_->ValuesOf(localOnly));

    // An overwritten row is as new as its cloud copy: the next merge of the
    // same copies leaves it alone instead of offering stale values as newer.
    const auto next = MergeAndSave(incoming);
    ASSERT_TRUE(next.has_value());
    ASSERT_EQ(next->size(), 3u);
    EXPECT_EQ((*next)[0].id, newerMixed.id);
    EXPECT_EQ((*next)[1].id, newer.id);
    EXPECT_EQ((*next)[2].id, localOnly.id);
}

// An incoming record whose key or stamp cannot be taken is left out and
// logged with its key; the rest of the list is imported, and the local row
// of its key stays as it is and is not offered for upload either.
TEST_P(MergeFamilyTest, AnOffendingRecordIsLeftOutAndTheRestTaken) {
    struct Case {
        std::string name;
        std::function<void(Entry&)> spoil;
    };
    std::vector<Case> cases = {{"the empty key", [this](Entry& entry) { member_->SetId(entry, Guid()); }}};
    if (member_->TextStamps()) {
        const std::vector<std::optional<std::string>> stamps = {
            "2024-03-01T09:00:20.0000000+01:00", "2024-03-01T08:00:20.000Z", "2024-03-01T08:00:20.0000000z",
            " " + TextStamp(20), "not a stamp", std::nullopt};
        for (const auto& stamp : stamps)
            cases.push_back({"stamp '" + stamp.value_or("(none)") + "'",
                             [this, stamp](Entry& entry) { member_->SetTextStamp(entry, stamp); }});
    }
    int seed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWarnings();
        const Entry older = Make(seed, 10), newerIn = Version(older, seed + 1, 20);
        const Entry matched = Make(seed + 2, 30);
        Entry badMatched = Version(matched, seed + 3, 40), badNew = Make(seed + 4, 20);
        const Entry fresh = Make(seed + 5, 10);
        seed += 6;
        const bool emptyKey = c.name == "the empty key";
        c.spoil(badMatched);
        c.spoil(badNew);
        Store({older, matched});
        const std::size_t before = Count();

        const auto outcome = MergeAndSave({newerIn, badMatched, badNew, fresh});
        EXPECT_EQ(outcome.leftOut, 2u);
        EXPECT_EQ(Stored(older.id), Overwritten(older, newerIn));
        EXPECT_EQ(Stored(fresh.id), member_->ValuesOf(fresh));
        EXPECT_EQ(Stored(matched.id), member_->ValuesOf(matched));
        EXPECT_EQ(Count(), before + 1) << "only the fresh record is added";
        EXPECT_TRUE(Warned("left out the incoming record " + badNew.id.ToString()));
        ASSERT_TRUE(outcome.has_value());
        for (const auto& reported : *outcome)
            EXPECT_TRUE(emptyKey || reported.id != matched.id) << "its cloud copy may be newer";
    }
}

// A stamp that cannot be read may already sit in a local row; the cloud copy
// replaces it instead of stopping the kind for good.
TEST_P(MergeFamilyTest, ALocalRowWithAnUnreadableStampTakesItsCloudCopy) {
    if (!member_->TextStamps()) GTEST_SKIP() << "date-time stamps are never read from text";
    Entry bad = Make(0, 10);
    member_->SetTextStamp(bad, "not a stamp");
    const Entry cloudCopy = Version(bad, 1, 5);
    Store({bad});
    const auto outcome = MergeAndSave({cloudCopy});
    EXPECT_EQ(outcome.leftOut, 0u);
    EXPECT_EQ(Stored(bad.id), Overwritten(bad, cloudCopy));
}

// Keys the fetch could not read are in the cloud with an unknown stamp:
// their rows are neither overwritten nor offered for upload.
TEST_P(MergeFamilyTest, KeysTheFetchCouldNotReadAreLeftAlone) {
    if (!member_->TakesUnreadKeys()) GTEST_SKIP() << "not imported from the cloud";
    const Entry newer = Make(0, 30), cloudLacks = Make(1, 10), other = Make(2, 10);
    Store({newer, cloudLacks, other});

    auto outcome = MergeAndSave({}, {newer.id, cloudLacks.id});
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->size(), 1u);
    EXPECT_EQ((*outcome)[0].id, other.id);

    const Entry fresh = Make(3, 10);
    outcome = MergeAndSave({fresh, Version(other, 4, 10)}, {newer.id, cloudLacks.id, Guid::NewGuid()});
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->empty());
    EXPECT_EQ(Stored(newer.id), member_->ValuesOf(newer));
    EXPECT_EQ(Stored(fresh.id), member_->ValuesOf(fresh));
    EXPECT_EQ(Count(), 4u);
}

TEST_P(MergeFamilyTest, RecordsWhoseReferencesAreMissingAreLeftOut) {
    if (member_->ForeignKeyCount() == 0) GTEST_SKIP() << "no references";
    int seed = 0;
    for (std::size_t which = 0; which < member_->ForeignKeyCount(); ++which) {
        SCOPED_TRACE("foreign key " + std::to_string(which));
        ClearWarnings();
        const Entry older = Make(seed, 10), newer = Make(seed + 2, 30);
        Entry newerIn = Version(older, seed + 1, 20), olderIn = Version(newer, seed + 3, 20);
        Entry orphan = Make(seed + 4, 10);
        const Entry fresh = Make(seed + 5, 10);
        seed += 6;
        member_->BreakReference(newerIn, which);
        member_->BreakReference(olderIn, which);
        member_->BreakReference(orphan, which);
        Store({older, newer});

        const auto outcome = MergeAndSave({newerIn, olderIn, orphan, fresh});
        ASSERT_TRUE(outcome.has_value());
        // The local row stays as it is, and a row newer here is still offered.
        EXPECT_EQ(Stored(older.id), member_->ValuesOf(older));
        bool newerOffered = false;
        for (const auto& reported : *outcome)
            newerOffered = newerOffered || (reported.id == newer.id && reported.changeKind == 1);
        EXPECT_TRUE(newerOffered);
        EXPECT_TRUE(Stored(orphan.id).empty());
        EXPECT_EQ(Stored(fresh.id), member_->ValuesOf(fresh));
        EXPECT_EQ(outcome.leftOut, 2u);
        for (const auto& id : {newerIn.id, orphan.id})
            EXPECT_TRUE(Warned("left out the incoming record " + id.ToString() +
                               ": a row that the record refers to is missing"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMember, MergeFamilyTest, ::testing::ValuesIn(EveryMember::Names()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace repotest
