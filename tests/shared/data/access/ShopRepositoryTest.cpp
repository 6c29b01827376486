// Shops: one shop at most carries the default flag, after every add, update
// and merge, also when the write fails; the dependent counts, the list and
// the delete with its dependants.
#include "shared/data/access/RepositoryTestSupport.h"

#include "platform/orm/Connection.h"
#include "shared/app/AppResources.h"
#include "shared/data/ChangeStamps.h"

#include <map>
#include <tuple>

namespace repotest {
namespace {

using platform::core::TimeSpan;

// Turns seconds after 08:00:00 on 1 March 2024 into stamp text, so ShopStamp(10) stands for
// 08:00:10 and a larger number means a later edit.
std::string ShopStamp(int second) {
    return kelo::ChangeStampText(DateTime(2024, 3, 1, 8, 0, 0) + TimeSpan::FromSeconds(second));
}
// The stamp one tick after ShopStamp(second).
std::string JustAfter(int second) {
    // The expected stamp of a row that loses the flag in a merge: JustAfter(20) is later than
    // ShopStamp(20) by the smallest step a DateTime has, and earlier than ShopStamp(21).
    return kelo::ChangeStampText(DateTime(2024, 3, 1, 8, 0, 0) + TimeSpan::FromSeconds(second) +
                                 TimeSpan::FromTicks(1));
}

class ShopRepositoryTest : public RepositoryTest {
protected:
    // Builds a shop with a new Id and does not store it. Names should differ within a test,
    // because Flags() uses them as keys.
    static std::shared_ptr<Shop> Make(std::string name, bool isDefault, Text stamp) {
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = std::move(name);
        shop->Flag1 = isDefault;
        shop->ChangeStamp = std::move(stamp);
        return shop;
    }
    // Plays the cloud copy of a shop: the same Id, with its own flag and stamp. The changed Text1
    // shows afterwards whether the merge took the values of this copy.
    static std::shared_ptr<Shop> Version(const std::shared_ptr<Shop>& shop, bool isDefault, int second) {
        auto copy = std::make_shared<Shop>(*shop);
        copy->Flag1 = isDefault;
        copy->ChangeStamp = ShopStamp(second);
        copy->Text1 = "from the cloud";
        return copy;
    }

    // The default flag and stamp of every stored shop, by name.
    std::map<std::string, std::pair<bool, Text>> Flags() const {
        std::map<std::string, std::pair<bool, Text>> flags;
        auto context = NewContext();
        // Reads through a new context, so this is the stored state. Name is dereferenced, so every
        // stored shop needs one, and two shops of one name would collapse into a single entry.
        for (const auto& shop : context->Shop().Query().ToList()) flags[*shop->Name] = {shop->Flag1, shop->ChangeStamp};
        return flags;
    }
    int DefaultCount() const {
        int count = 0;
        for (const auto& [name, flag] : Flags()) count += flag.first ? 1 : 0;
        return count;
    }

    MergeResult<ShopModel> MergeAndSave(std::vector<std::shared_ptr<Shop>> incoming) const {
        // Every merge runs in a unit of work of its own, as a separate pass would. The result is
        // taken before the save, so it already has to show the state that the save will write.
        auto work = NewUnitOfWork();
        auto result = Await(work->Repository<Shop>().MergeIncomingAsync(std::move(incoming)));
        Await(work->SaveAsync());
        return result;
    }

    // Makes the next save of the unit of work fail: an expense of a vehicle that does not exist.
    static void BreakNextSave(UnitOfWork& work) {
        auto broken = std::make_shared<Expense>();
        broken->VehicleId = Guid::NewGuid();
        // The expense goes into the same context as the shops under test, so the whole save fails,
        // not just this row. Nothing is thrown until then.
        work.Context().Expense().Add(broken);
    }
};

TEST_F(ShopRepositoryTest, AWrittenDefaultShopTakesTheFlagFromTheOther) {
    struct Case {
        std::string name;
        bool add;     // else an update of "plain"
        bool isDefault;
        bool updateTheDefault = false; // the update is of "default" itself
    };
    // Five cases: add and update, each with and without the flag, and an update of the shop that
    // is already the default. In each of them exactly one default must remain.
    for (const Case& c : {Case{"add with the flag", true, true}, Case{"update with the flag", false, true},
                          Case{"add without the flag", true, false}, Case{"update without the flag", false, false},
                          Case{"update of the default shop", false, true, true}}) {
        SCOPED_TRACE(c.name);
        {
            // The cases share one database, so the shops of the previous case are removed first;
            // otherwise two rows named "default" would be left in the table.
            auto context = NewContext();
            context->Database().ExecuteSqlRaw("DELETE FROM \"Shop\"");
        }
        // The stamps are plain words here, which makes it easy to see in Flags() whose stamp a row
        // ended up with.
        auto theDefault = Make("default", true, "old");
        auto plain = Make("plain", false, "plain");
        auto other = Make("other", false, "other");
        Store<Shop>({theDefault, plain, other});

        auto written = c.add ? Make("new", c.isDefault, "new")
                             : std::make_shared<Shop>(c.updateTheDefault ? *theDefault : *plain);
        // An update starts from a copy of a stored shop, so flag, stamp and text are set here for
        // both kinds of write.
        written->Flag1 = c.isDefault;
        written->ChangeStamp = "new";
        written->Text1 = "changed";
        auto work = NewUnitOfWork();
        auto& repository = work->Repository<Shop>();
        Await(c.add ? repository.AddAsync(written) : repository.UpdateShopAsync(written));
        // When the written shop claims the flag, the stored state must still show the old default
        // alone; neither two defaults nor none may be visible before the save.
        if (c.isDefault) {
            EXPECT_EQ(DefaultCount(), 1) << "the flag moves only with the save";
        }
        // For "add with the flag" two rows change, the new shop and the old default, yet the count
        // is 1.
        EXPECT_EQ(Await(work->SaveAsync()), 1) << "the flag command adds nothing to the count";

        const auto flags = Flags();
        const std::string writtenName = *written->Name;
        EXPECT_EQ(flags.at(writtenName), std::make_pair(c.isDefault, Text("new")));
        EXPECT_EQ(Read<Shop>(written->Id)->Text1, Text("changed"));
        if (writtenName != "default") {
            // For "add with the flag" the old default ends as false with stamp "new"; for "add
            // without the flag" it keeps true and "old".
            const bool lost = c.isDefault;
            EXPECT_EQ(flags.at("default"), std::make_pair(!lost, Text(lost ? "new" : "old")))
                << "the shop that loses the flag takes the written shop's stamp";
        }
        // Shops without the flag are left alone, stamp and all.
        EXPECT_EQ(flags.at("other"), std::make_pair(false, Text("other")));
        // Skipped when "plain" is itself the shop being updated, since its flag and stamp were
        // checked above.
        if (writtenName != "plain") {
            EXPECT_EQ(flags.at("plain"), std::make_pair(false, Text("plain")));
        }
        EXPECT_EQ(DefaultCount(), 1);
    }
}

TEST_F(ShopRepositoryTest, AFailingSaveLeavesTheFlagWhereItWas) {
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "add" : "update");
        {
            auto context = NewContext();
            context->Database().ExecuteSqlRaw("DELETE FROM \"Shop\"");
        }
        auto theDefault = Make("default", true, "old");
        auto plain = Make("plain", false, "plain");
        Store<Shop>({theDefault, plain});

        auto written = add ? Make("new", true, "new") : std::make_shared<Shop>(*plain);
        written->Flag1 = true;
        written->ChangeStamp = "new";
        auto work = NewUnitOfWork();
        // The save is broken before the shop is written, so the move of the flag must be undone as
        // part of the same failure.
        BreakNextSave(*work);
        auto& repository = work->Repository<Shop>();
        Await(add ? repository.AddAsync(written) : repository.UpdateShopAsync(written));
        EXPECT_ANY_THROW(Await(work->SaveAsync()));

        // A transaction left open would keep the connection busy and could hide the true state
        // from later reads.
        EXPECT_FALSE(work->Context().GetConnection().InTransaction());
        const auto flags = Flags();
        // Two shops: the added one must be gone, not merely without its flag.
        EXPECT_EQ(flags.size(), 2u);
        EXPECT_EQ(flags.at("default"), std::make_pair(true, Text("old")));
        EXPECT_EQ(flags.at("plain"), std::make_pair(false, Text("plain")));
    }
    // A new unit of work is used because the earlier ones each still hold a failed save. A missing
    // shop is refused when the call is awaited, with no save needed.
    auto work = NewUnitOfWork();
    EXPECT_THROW(Await(work->Repository<Shop>().AddAsync(nullptr)), platform::core::ArgumentNullException);
    EXPECT_THROW(Await(work->Repository<Shop>().UpdateShopAsync(nullptr)), platform::core::ArgumentNullException);
}

TEST_F(ShopRepositoryTest, ListShowsTheDefaultShopFirstUnderItsFlag) {
    auto first = Make("first", false, "s");
    auto theDefault = Make("default", true, "s");
    auto hidden = Make("hidden", false, "s");
    hidden->RecordFlag = true;
    // The default shop is stored second, so its first place in the list must come from the sort
    // order and not from insertion.
    Store<Shop>({first, theDefault, hidden});
    auto work = NewUnitOfWork();
    const auto listed = Await(work->Repository<Shop>().GetByFlagAsync(false));
    // ASSERT stops the test here, because the next lines index into the list.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->Id, theDefault->Id);
    EXPECT_EQ(listed[1]->Id, first->Id);
    EXPECT_TRUE(Await(work->Repository<Shop>().GetByFlagAsync(true)).size() == 1u);
}

TEST_F(ShopRepositoryTest, DependentCountsAndTheDeleteThatTakesThemAlong) {
    const auto vehicle = NewVehicle();
    const auto shop = NewShop();
    const auto otherShop = NewShop();
    std::vector<std::shared_ptr<Maintenance>> entries;
    for (int i = 0; i < 2; ++i) {
        entries.push_back(std::make_shared<Maintenance>());
        entries.back()->Id = Guid::NewGuid();
        entries.back()->VehicleId = vehicle->Id;
        entries.back()->ShopId = shop->Id;
        // Every entry gets its own expense, stored on the spot, while the entries themselves are
        // stored together after the loop.
        entries.back()->ExpenseId = NewExpense(vehicle->Id)->Id;
    }
    Store<Maintenance>(entries);
    auto service = std::make_shared<ScheduledService>();
    service->VehicleId = vehicle->Id;
    // The service belongs to the other shop, so each shop has dependants of a different kind and a
    // mix-up of the two counts would show.
    service->ShopId = otherShop->Id;
    Store<ScheduledService>({service});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Shop>();
    // Each tuple holds a shop id with its expected maintenance and service counts. The unknown id
    // must still give both lines, with zeros, and not an empty list.
    for (const auto& [id, maintenance, services] :
         {std::tuple{shop->Id, 2, 0}, std::tuple{otherShop->Id, 0, 1}, std::tuple{Guid::NewGuid(), 0, 0}}) {
        const auto items = Await(repository.GetDependentCountsAsync(id));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].PairText, Text(AppResources::MaintenanceRecordsText()));
        EXPECT_EQ(items[0].PairNumber, maintenance);
        EXPECT_EQ(items[1].PairText, Text(AppResources::ScheduledServicesText()));
        EXPECT_EQ(items[1].PairNumber, services);
    }

    // A supporting document of a maintenance entry keeps the shop from going.
    auto document = std::make_shared<SupportingDocument>();
    document->MaintenanceId = entries[0]->Id;
    Store<SupportingDocument>({document});
    // The delete fails as a whole: the shop and both entries must still be there, so no dependant
    // may go while the shop itself stays.
    EXPECT_ANY_THROW(Await(repository.DeleteByIdAsync(shop->Id)));
    EXPECT_TRUE(Read<Shop>(shop->Id));
    EXPECT_EQ(CountRows<Maintenance>(), 2);

    // The result counts the shop alone, although its scheduled service is deleted as well.
    EXPECT_EQ(Await(repository.DeleteByIdAsync(otherShop->Id)), 1);
    EXPECT_EQ(CountRows<ScheduledService>(), 0) << "the shop's services go with it";
    {
        auto context = NewContext();
        // With the blocking document gone, the delete that failed above must now succeed on the
        // same repository.
        context->Database().ExecuteSqlRaw("DELETE FROM \"SupportingDocument\"");
    }
    EXPECT_EQ(Await(repository.DeleteByIdAsync(shop->Id)), 1);
    EXPECT_EQ(CountRows<Maintenance>(), 0) << "the shop's maintenance entries go with it";
}

// A row that loses the flag is stamped just after the later of its own and
// the keeper's stamp, never "now": a real edit made elsewhere after those
// stamps must still win over the copy that only lost the flag.
class ShopMergeTest : public ShopRepositoryTest {};

// The local default has stamp 10 and the incoming one 20, so the newer takes the flag. The local
// shop is then stamped just after 20, the later of the two.
TEST_F(ShopMergeTest, ANewerIncomingDefaultTakesTheFlagFromTheLocalOne) {
    auto local = Make("local", true, ShopStamp(10));
    auto plain = Make("plain", false, ShopStamp(10));
    Store<Shop>({local, plain});

    auto incoming = Make("incoming", true, ShopStamp(20));
    // The incoming shop is handed over as a copy, so the merge works on an object of its own and
    // not on the one named here.
    const std::vector<std::shared_ptr<Shop>> cloud = {Version(local, true, 10), std::make_shared<Shop>(*incoming)};
    const auto result = MergeAndSave(cloud);
    EXPECT_EQ(Flags().at("incoming"), std::make_pair(true, Text(ShopStamp(20))));
    EXPECT_EQ(Flags().at("local"), std::make_pair(false, Text(JustAfter(20))));
    EXPECT_EQ(Flags().at("plain"), std::make_pair(false, Text(ShopStamp(10))));
    ASSERT_TRUE(result.has_value());
    // Two shops are offered for upload: local, whose cloud copy is out of date since it lost the
    // flag, and plain, which the cloud list does not contain. The incoming shop is already there
    // and is not offered.
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0]->Id(), local->Id);
    EXPECT_EQ((*result)[0]->ChangeKind(), 1) << "the cloud copy still carries the flag";
    EXPECT_FALSE((*result)[0]->Flag1());
    EXPECT_EQ((*result)[0]->ChangeStamp(), Text(JustAfter(20)));
    EXPECT_EQ((*result)[1]->Id(), plain->Id);

    // The next merge of the same copies changes nothing and offers the local shop again.
    const auto next = MergeAndSave(cloud);
    ASSERT_TRUE(next.has_value());
    ASSERT_EQ(next->size(), 2u);
    EXPECT_EQ((*next)[0]->Id(), local->Id);
    EXPECT_EQ((*next)[0]->ChangeKind(), 1);
    EXPECT_EQ(DefaultCount(), 1);
    EXPECT_TRUE(Flags().at("incoming").first);
}

TEST_F(ShopMergeTest, AnOlderIncomingDefaultLosesTheFlagToTheLocalOne) {
    auto local = Make("local", true, ShopStamp(30));
    auto other = Make("other", false, ShopStamp(10));
    Store<Shop>({local, other});

    // The copy of other is newer than its stored row, 20 against 10, so its values are taken. Its
    // claim to the flag loses to local at 30, and its stamp becomes just after 30, not just after
    // 20.
    const auto result = MergeAndSave({Version(other, true, 20), Version(local, true, 30)});
    EXPECT_EQ(Flags().at("local"), std::make_pair(true, Text(ShopStamp(30))));
    EXPECT_EQ(Flags().at("other"), std::make_pair(false, Text(JustAfter(30))));
    EXPECT_EQ(Read<Shop>(other->Id)->Text1, Text("from the cloud")) << "the other values are taken";
    ASSERT_TRUE(result.has_value());
    // Only other is returned: the cloud copy of local has the same stamp, 30, and the same flag as
    // the stored row.
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ((*result)[0]->Id(), other->Id);
    EXPECT_EQ((*result)[0]->ChangeKind(), 1);
    EXPECT_FALSE((*result)[0]->Flag1());
    EXPECT_EQ((*result)[0]->Text1(), Text("from the cloud"));
}

TEST_F(ShopMergeTest, SeveralIncomingDefaultsIntoAnEmptyTableLeaveTheNewest) {
    auto older = Make("older", true, ShopStamp(10));
    auto newest = Make("newest", true, ShopStamp(30));
    auto middle = Make("middle", true, ShopStamp(20));
    // The newest stands in the middle of the list, so neither the first nor the last position can
    // decide the winner by accident.
    const auto result = MergeAndSave({older, newest, middle});
    EXPECT_EQ(Flags().at("newest"), std::make_pair(true, Text(ShopStamp(30))));
    // Both losers take the stamp just after the keeper's 30, whatever their own stamps of 10 and
    // 20 were.
    EXPECT_EQ(Flags().at("older"), std::make_pair(false, Text(JustAfter(30))));
    EXPECT_EQ(Flags().at("middle"), std::make_pair(false, Text(JustAfter(30))));
    // Their cloud copies still carry the flag: they go up in this merge.
    ASSERT_TRUE(result.has_value());
    // The newest is left out because its cloud copy already matches what is stored.
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0]->Id(), older->Id);
    EXPECT_EQ((*result)[1]->Id(), middle->Id);
    for (const auto& model : *result) {
        EXPECT_EQ(model->ChangeKind(), 1);
        EXPECT_FALSE(model->Flag1());
    }

    // On equal stamps the lower key keeps the flag, the same on every device.
    {
        auto context = NewContext();
        context->Database().ExecuteSqlRaw("DELETE FROM \"Shop\"");
    }
    auto a = Make("a", true, ShopStamp(10));
    auto b = Make("b", true, ShopStamp(10));
    MergeAndSave({a, b});
    // The ids are random, so the test does not know in advance which shop wins; the two
    // comparisons are opposites, and exactly one of them expects the flag.
    EXPECT_EQ(Flags().at("a").first, a->Id < b->Id);
    EXPECT_EQ(Flags().at("b").first, b->Id < a->Id);
}

TEST_F(ShopMergeTest, RowsTheMergeDoesNotFlagStayAsTheyAre) {
    // Two defaults that the merge did not make, and an incoming copy that drops the flag.
    auto first = Make("first", true, ShopStamp(10));
    auto second = Make("second", true, ShopStamp(10));
    auto third = Make("third", true, ShopStamp(10));
    Store<Shop>({first, second, third});
    // The copy of third is newer, 20 against 10, and drops the flag; the new shop does not claim
    // it. With no flag set by this merge, it has no reason to clear the others.
    MergeAndSave({Version(third, false, 20), Make("new", false, ShopStamp(20))});
    // Two defaults therefore remain with their stamps untouched; a merge that tidied them up would
    // alter rows that nobody edited.
    EXPECT_EQ(Flags().at("first"), std::make_pair(true, Text(ShopStamp(10))));
    EXPECT_EQ(Flags().at("second"), std::make_pair(true, Text(ShopStamp(10))));
    EXPECT_EQ(Flags().at("third"), std::make_pair(false, Text(ShopStamp(20))));
}

} // namespace
} // namespace repotest
