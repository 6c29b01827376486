// The facades' forwarding calls, in two tables over every facade: each read
// (and each command) gives exactly what the store operation of its name
// gives for the same arguments; and one failing call of each facade disposes
// its unit of work once and hands the database's error to the caller.
#include "shared/data/facades/FacadeTestSupport.h"

#include "shared/data/facades/ChartDataFacade.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/RecordT01Facade.h"
#include "shared/data/facades/RecordT03Facade.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/facades/RecordT06Facade.h"
#include "shared/data/facades/RecordT11Facade.h"
#include "shared/data/facades/RecordT13Facade.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/facades/SyncedRecordImportFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/filters/KeyFilters.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/data/stores/KindRecordStore.h"
#include "shared/data/stores/MaintenanceStore.h"
#include "shared/data/stores/RecordT06Store.h"
#include "shared/data/stores/SupportingDocumentStore.h"
#include "shared/data/stores/ThemeStore.h"
#include "shared/data/stores/VehicleStore.h"

#include <gmock/gmock.h>

#include <functional>

namespace facadetest {
namespace {

using platform::orm::Col;
using CallOutcome = std::vector<std::string>;

// Comparable forms of what the calls yield.
template <class R>
CallOutcome Of(const std::vector<std::shared_ptr<R>>& records) {
    // The keys keep the order in which the call returned its records, so two results with the same
    // rows in a different order compare as different. An empty list gives an empty outcome, which
    // the test rejects on the store side. The elements are dereferenced unchecked and must not be
    // null.
    CallOutcome keys;
    for (const auto& record : records) keys.push_back(record->Id.ToString());
    return keys;
}
// A single record becomes a list of one text. A null pointer gives "null" rather than an empty
// list, so a lookup that finds nothing can still be compared, and passes the test's check for
// empty outcomes.
template <class R>
CallOutcome Of(const std::shared_ptr<R>& record) {
    return {record ? record->Id.ToString() : "null"};
}
// A count fills one text even when it is zero: 0 gives "0", which is not an empty outcome.
CallOutcome Of(int count) { return {std::to_string(count)}; }
CallOutcome Of(const std::vector<int>& numbers) {
    CallOutcome texts;
    for (int n : numbers) texts.push_back(std::to_string(n));
    return texts;
}
// Both halves of an item go into one text, so a right number under a wrong label still shows up as
// a difference. An item without a text and with the number 3 reads "null = 3".
CallOutcome Of(const std::vector<RecordCountItem>& items) {
    CallOutcome texts;
    for (const auto& item : items) texts.push_back(item.PairText.value_or("null") + " = " + std::to_string(item.PairNumber));
    return texts;
}
// The result type of the task picks the overload of Of. The overloads have to be declared above
// this template: for results such as int or std::vector<int>, argument-dependent lookup would not
// find one that is declared further down.
template <class T>
CallOutcome Awaited(Task<T> task) {
    return Of(Await(std::move(task)));
}

// The rows the reads choose among: two vehicles with expenses, maintenance
// entries, RecordT11 rows, scheduled services, RecordT13 links and a media
// row, photos, a shop, settings rows, RecordT06 rows and the built-in themes.
struct Dataset {
    Guid vehicleA, vehicleB, shop;
    // Keys that the call cases pass as arguments, filled in by SetUp. The two RecordT04 keys
    // differ in their links: recordT04Linked gets one RecordT13 row for each vehicle,
    // recordT04Free gets none.
    Guid expense2023, maintenance2023, recordT04Linked, recordT04Free, recordT13, service, document, media;
};

// Stores the data set once, before the test body, and all call cases then run against it one after
// another. A command therefore works on the same rows as the reads listed after it, which matters
// when a case that changes rows is added or moved.
class FacadeCallsTest : public FacadeTest {
protected:
    // The order of the steps follows the references between rows: vehicles and the shop come first
    // because the helpers below write their keys into expenses, maintenance entries and services.
    // An expense whose vehicle is not stored would break a foreign key at the save.
    void SetUp() override {
        FacadeTest::SetUp();
        data.vehicleA = NewVehicle("A")->Id;
        data.vehicleB = NewVehicle("B")->Id;
        data.shop = NewShop()->Id;

        // These rows give the expense reads something to leave out. Kind 2 in 2022 fits just the
        // row of 2022-07-01, while kind 1 of vehicle A has one row in 2022 and two in 2023, so a
        // read of one row per year has to choose in 2023.
        AddExpense(data.vehicleA, DateTime(2022, 3, 1), 1);
        AddExpense(data.vehicleA, DateTime(2022, 7, 1), 2);
        data.expense2023 = AddExpense(data.vehicleA, DateTime(2023, 2, 1), 1);
        // The one expense stored with RecordFlag set. It shares vehicle, kind and year with the
        // row before it, so the two differ in date and flag alone.
        AddExpense(data.vehicleA, DateTime(2023, 5, 1), 1, true);
        AddExpense(data.vehicleB, DateTime(2023, 1, 1), 1);

        // Each entry also stores an expense of kind 4 on its own date, so vehicle A ends up with
        // six expenses: the four above and these two.
        AddMaintenance(DateTime(2022, 4, 1));
        data.maintenance2023 = AddMaintenance(DateTime(2023, 4, 1));

        data.recordT04Linked = AddRecordT04();
        data.recordT04Free = AddRecordT04();
        // Just the first link's key is kept, for the lookup by key. The second link makes the same
        // RecordT04 row belong to both vehicles, which gives its dependent counts more than one
        // row to work on.
        data.recordT13 = Link(data.vehicleA, data.recordT04Linked);
        Link(data.vehicleB, data.recordT04Linked);

        // Vehicle A gets a row on either side of the start of 2023 and vehicle B gets one in 2023,
        // so reads by vehicle, by date and by year each have rows to leave out. The pairs must all
        // have the same type, or the braced list has no type to loop over.
        for (const auto& [vehicle, date] : {std::pair{data.vehicleA, DateTime(2022, 5, 1)},
                                             std::pair{data.vehicleA, DateTime(2023, 5, 1)},
                                             std::pair{data.vehicleB, DateTime(2023, 6, 1)}}) {
            auto row = std::make_shared<RecordT11>();
            row->Id = Guid::NewGuid();
            row->VehicleId = vehicle;
            row->Date = date;
            Store<RecordT11>({row});
        }

        // Three services of one vehicle, apart in due date and in Flag1: two are not done, due in
        // 2020 and 2030, and one from 2020 is done. The key of the first is kept for the lookups
        // by key.
        data.service = AddService(DateTime(2020, 1, 1), false);
        AddService(DateTime(2030, 1, 1), false);
        AddService(DateTime(2020, 6, 1), true);
        auto event = std::make_shared<RecordT08>();
        event->Id = Guid::NewGuid();
        // Ties the row to the service whose key the GetRecordT08Async case passes.
        event->Guid1 = data.service;
        Store<RecordT08>({event});

        auto document = std::make_shared<SupportingDocument>();
        // One new key goes to both places: the assignment runs from right to left, so
        // data.document is set first and the row then takes the same value.
        document->Id = data.document = Guid::NewGuid();
        document->Name = "Invoice";
        Store<SupportingDocument>({document});

        auto media = std::make_shared<RecordT16>();
        media->Id = data.media = Guid::NewGuid();
        media->VehicleId = data.vehicleA;
        // Both GetMediaYearsAsync cases ask for 2, so this value has to agree with them. If it
        // were changed alone, those reads could come back empty and stop the test.
        media->Number1 = 2;
        media->Date1 = DateTime(2021, 8, 1);
        Store<RecordT16>({media});

        // The photo without the flag is stored first and the flagged one second, so the order of
        // storing and an order by flag can be told apart.
        for (bool main : {false, true}) {
            auto photo = std::make_shared<VehiclePhoto>();
            photo->Id = Guid::NewGuid();
            photo->VehicleId = data.vehicleA;
            photo->Flag1 = main;
            Store<VehiclePhoto>({photo});
        }

        // The codes fit the GetByKindAsync cases: 4 has a row stored here, while 9 has none and
        // stands for the lookup of an unknown kind. The row for 4 holds the value 0, so a stored
        // zero is part of the data as well.
        for (const auto& [code, value] : {std::pair{3, 1}, std::pair{4, 0}}) {
            auto row = std::make_shared<KindRecord>();
            row->KindCode = code;
            row->Value = value;
            Store<KindRecord>({row});
        }
        // Two rows, so that GetByNumberAsync(2) has to pick by number and cannot simply take the
        // first.
        for (int number : {1, 2}) {
            auto row = std::make_shared<RecordT06>();
            row->Number1 = number;
            Store<RecordT06>({row});
        }
        // The themes come from the store's own operation instead of rows built here, so the theme
        // reads run on the defaults that the store itself sets up.
        Run<ThemeStore>([](auto& store) { return store.EnsureDefaultThemesAsync(); });
    }

    // The key is set before the row is stored, so the caller can refer to the expense in later
    // rows. The vehicle must already be stored.
    Guid AddExpense(const Guid& vehicle, DateTime date, int kind, bool flag = false) {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->VehicleId = vehicle;
        expense->Date = date;
        expense->Kind = kind;
        expense->RecordFlag = flag;
        Store<Expense>({expense});
        return expense->Id;
    }
    // Needs data.vehicleA and data.shop, so SetUp may call it only after both are set.
    Guid AddMaintenance(DateTime date) {
        auto entry = std::make_shared<Maintenance>();
        entry->Id = Guid::NewGuid();
        entry->VehicleId = data.vehicleA;
        entry->ShopId = data.shop;
        // The expense is saved first, because the entry refers to it by key. It carries the same
        // date as the entry, which keeps the two in the same year for reads by year.
        entry->ExpenseId = AddExpense(data.vehicleA, date, 4);
        entry->Date1 = date;
        Store<Maintenance>({entry});
        return entry->Id;
    }
    Guid AddRecordT04() {
        auto row = std::make_shared<RecordT04>();
        row->Id = Guid::NewGuid();
        Store<RecordT04>({row});
        return row->Id;
    }
    Guid Link(const Guid& vehicle, const Guid& recordT04) {
        auto row = std::make_shared<RecordT13>();
        row->Id = Guid::NewGuid();
        row->VehicleId = vehicle;
        row->RecordT04Id = recordT04;
        Store<RecordT13>({row});
        return row->Id;
    }
    // Reads data.vehicleA and data.shop like AddMaintenance, and so has to come after them in
    // SetUp. The two parameters are what tells the stored services apart.
    Guid AddService(DateTime due, bool done) {
        auto row = std::make_shared<ScheduledService>();
        row->Id = Guid::NewGuid();
        row->VehicleId = data.vehicleA;
        row->ShopId = data.shop;
        row->Date1 = due;
        row->Flag1 = done;
        Store<ScheduledService>({row});
        return row->Id;
    }

    // Handed unchanged to both sides of a case, so that facade and store are asked with the same
    // keys.
    Dataset data;
};

// RecordT11 has no filter of its own: the rows of one vehicle.
class VehicleRecordT11Filter final : public QueryFilter<RecordT11> {
public:
    // Keeps its own copy of the key, so the filter does not depend on the life of the data it was
    // made from.
    explicit VehicleRecordT11Filter(Guid vehicle) : vehicle_(vehicle) {}
    platform::orm::Predicate<RecordT11> GetPredicate() const override {
        // The comparison builds a predicate for the query and does not compare anything here. For
        // vehicle B it leaves one of the three stored RecordT11 rows.
        return Col<&RecordT11::VehicleId>() == vehicle_;
    }

private:
    Guid vehicle_;
};

// One call through a facade and the store operation it stands for, each on a
// unit of work of its own.
struct CallCase {
    std::string name;
    // The facade side gets no unit of work because the facade opens one itself. The store side
    // gets one from the test, which also disposes it.
    std::function<CallOutcome(const Dataset&)> throughFacade;
    std::function<CallOutcome(const Dataset&, UnitOfWork&)> throughStore;
};

// A call whose name and arguments are the same on the facade and the store.
template <class Facade, class StoreType, class Call>
CallCase Same(std::string name, Call call) {
    // The generic call is copied into both lambdas and compiled once for the facade and once for
    // the store, so a signature that no longer accepts the shared arguments fails at compile time.
    // Facade and StoreType are named by the caller, while Call is deduced.
    return {std::move(name), [call](const Dataset& d) {
                // The facade lives only as long as this lambda. Awaited finishes the task and
                // turns its result into texts before the return, so nothing unfinished outlives
                // the facade.
                Facade facade;
                return Awaited(call(facade, d));
            },
            [call](const Dataset& d, UnitOfWork& work) {
                StoreType store(work);
                return Awaited(call(store, d));
            }};
}

// A call of the chart data facade and the store operation it stands for.
template <class StoreType, class FacadeCall, class StoreCall>
CallCase Chart(std::string name, FacadeCall facadeCall, StoreCall storeCall) {
    // Two separate callables are needed here because the names and arguments differ:
    // GetExpensesByVehicleAsync takes just the vehicle, while its store operation
    // GetByVehicleAsync also takes a false. That fixed argument is written out in the store call
    // and is part of what the case checks.
    return {"ChartDataFacade." + name, [facadeCall](const Dataset& d) {
                ChartDataFacade facade;
                return Awaited(facadeCall(facade, d));
            },
            [storeCall](const Dataset& d, UnitOfWork& work) {
                StoreType store(work);
                return Awaited(storeCall(store, d));
            }};
}

// A call written once for the facade and its store: x is either, d the data.
#define SAME_CALL(FacadeType, StoreType, call)                                                                         \
    Same<FacadeType, StoreType>(#FacadeType "." #call,                                                                 \
                                [=](auto& x, [[maybe_unused]] const Dataset& d) { return x.call; })

// SAME_CALL turns the text of the call into the case's name, so a failure shows the exact call.
// Commas are fine inside the call's parentheses, but one outside them would split the macro's
// arguments. The dates are captured by value, which lets the cases outlive this function's locals.
std::vector<CallCase> CallCases() {
    // Falls between vehicle A's first two expenses of kind 1, dated 2022-03-01 and 2023-02-01, so
    // a read bounded by it has rows on both sides.
    const DateTime mid2022(2022, 6, 1);
    // Separates vehicle A's RecordT11 rows of 2022-05-01 and 2023-05-01, and likewise its
    // maintenance entries of 2022-04-01 and 2023-04-01.
    const DateTime start2023(2023, 1, 1);
    // Some reads appear twice to take another path: the reads by year get 2022 and then -1, and
    // GetByKindAsync gets a stored code and then one that SetUp does not store.
    return {
        SAME_CALL(ExpenseFacade, ExpenseStore, GetAllAsync(true)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetByIdAsync(d.expense2023)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetFilteredAsync(ExpenseKeyFilter(2022, d.vehicleA))),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetByVehicleAsync(d.vehicleB, false)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetByVehicleKindAndDateAsync(d.vehicleA, 1, mid2022, false)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetByKindAndYearAsync(2, 2022, d.vehicleA, false)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetByKindAndYearAsync(1, -1, d.vehicleA, false)),
        SAME_CALL(ExpenseFacade, ExpenseStore, GetOnePerYearByVehicleAndKindAsync(d.vehicleA, 1, false)),
        SAME_CALL(ExpenseFacade, ExpenseStore, RunTableCommandAsync()),

        SAME_CALL(MaintenanceFacade, MaintenanceStore, GetByIdAsync(d.maintenance2023)),
        SAME_CALL(MaintenanceFacade, MaintenanceStore, GetFilteredAsync(MaintenanceKeyFilter(2023, d.vehicleA))),
        SAME_CALL(MaintenanceFacade, MaintenanceStore, GetAllAsync(false)),
        SAME_CALL(MaintenanceFacade, MaintenanceStore, GetOnePerYearAsync(d.vehicleA)),
        SAME_CALL(MaintenanceFacade, MaintenanceStore, RunTableCommandAsync()),

        SAME_CALL(RecordT04Facade, RecordT04Store, GetByIdAsync(d.recordT04Free)),
        SAME_CALL(RecordT04Facade, RecordT04Store, GetDependentCountsAsync(d.recordT04Linked)),
        SAME_CALL(RecordT04Facade, RecordT04Store, RunTableCommandAsync()),
        SAME_CALL(RecordT13Facade, RecordT13Store, GetByIdAsync(d.recordT13)),
        SAME_CALL(RecordT13Facade, RecordT13Store, RunTableCommandAsync()),
        SAME_CALL(ShopFacade, ShopStore, GetByIdAsync(d.shop)),
        SAME_CALL(ShopFacade, ShopStore, GetDependentCountsAsync(d.shop)),
        SAME_CALL(ShopFacade, ShopStore, RunTableCommandAsync()),

        SAME_CALL(RecordT11Facade, RecordT11Store, GetFilteredAsync(VehicleRecordT11Filter(d.vehicleB))),
        SAME_CALL(RecordT11Facade, RecordT11Store, GetByVehicleAsync(d.vehicleA, false)),
        SAME_CALL(RecordT11Facade, RecordT11Store, GetOnePerYearAsync(d.vehicleA, false)),
        SAME_CALL(RecordT11Facade, RecordT11Store, GetByVehicleAndDateAsync(d.vehicleA, start2023, false)),
        SAME_CALL(RecordT11Facade, RecordT11Store, GetByVehicleAndYearAsync(2022, d.vehicleA, false)),
        SAME_CALL(RecordT11Facade, RecordT11Store, GetByVehicleAndYearAsync(-1, d.vehicleA, false)),
        SAME_CALL(RecordT11Facade, RecordT11Store, RunTableCommandAsync()),

        SAME_CALL(ScheduledServiceFacade, ScheduledServiceStore,
                  GetFilteredAsync(ScheduledServiceRecordFilter(d.vehicleA, 2, false))),
        SAME_CALL(ScheduledServiceFacade, ScheduledServiceStore, CountOpenAsync(false)),
        SAME_CALL(ScheduledServiceFacade, ScheduledServiceStore, GetByIdAsync(d.service)),
        SAME_CALL(ScheduledServiceFacade, ScheduledServiceStore, GetRecordT08Async(d.service)),
        SAME_CALL(ScheduledServiceFacade, ScheduledServiceStore, RunTableCommandAsync()),

        SAME_CALL(KindRecordFacade, KindRecordStore, GetByKindAsync(4)),
        SAME_CALL(KindRecordFacade, KindRecordStore, GetByKindAsync(9)),
        SAME_CALL(KindRecordFacade, KindRecordStore, GetAllAsync()),
        SAME_CALL(RecordT06Facade, RecordT06Store, GetByNumberAsync(2)),
        SAME_CALL(RecordT06Facade, RecordT06Store, GetAllAsync()),
        SAME_CALL(ThemeFacade, ThemeStore, GetSelectedAsync()),
        SAME_CALL(ThemeFacade, ThemeStore, GetAllAsync()),
        SAME_CALL(SupportingDocumentFacade, SupportingDocumentStore, GetByIdAsync(d.document)),
        SAME_CALL(RecordT16Facade, RecordT16Store, GetMediaYearsAsync(2)),
        SAME_CALL(RecordT16Facade, RecordT16Store, RunKeyedCommandAsync(d.media)),

        SAME_CALL(VehicleFacade, VehicleStore, GetAllAsync(false)),
        SAME_CALL(VehicleFacade, VehicleStore, GetByIdAsync(d.vehicleB)),
        SAME_CALL(VehicleFacade, VehicleStore, GetFilteredAsync(VehicleRecordFilter(std::string("b"), false))),
        SAME_CALL(VehicleFacade, VehicleStore, GetDependentCountsAsync(d.vehicleA)),
        SAME_CALL(VehicleFacade, VehicleStore, GetPhotosAsync(d.vehicleA, false)),
        SAME_CALL(VehicleFacade, VehicleStore, GetMediaYearsAsync(d.vehicleA, 2)),
        SAME_CALL(VehicleFacade, VehicleStore, RunKeyedCommandAsync(d.vehicleA)),
        SAME_CALL(VehicleFacade, VehicleStore, RunTableCommandAsync()),

        Chart<KindRecordStore>(
            "GetKindRecordsAsync", [](auto& f, auto&) { return f.GetKindRecordsAsync(); },
            [](auto& s, auto&) { return s.GetAllAsync(); }),
        Chart<ExpenseStore>(
            "GetExpensesByVehicleAsync", [](auto& f, auto& d) { return f.GetExpensesByVehicleAsync(d.vehicleA); },
            [](auto& s, auto& d) { return s.GetByVehicleAsync(d.vehicleA, false); }),
        Chart<ExpenseStore>(
            "GetExpenseAmountsByVehicleAsync", [](auto& f, auto& d) { return f.GetExpenseAmountsByVehicleAsync(d.vehicleA); },
            [](auto& s, auto& d) { return s.GetAmountsByVehicleAsync(d.vehicleA, false); }),
        Chart<MaintenanceStore>(
            "GetMaintenancesByVehicleAndDateAsync",
            [=](auto& f, auto& d) { return f.GetMaintenancesByVehicleAndDateAsync(d.vehicleA, start2023); },
            [=](auto& s, auto& d) { return s.GetByVehicleAndDateAsync(d.vehicleA, start2023, false); }),
        Chart<ExpenseStore>(
            "GetExpensesByVehicleKindAndDateAsync",
            [=](auto& f, auto& d) { return f.GetExpensesByVehicleKindAndDateAsync(d.vehicleA, 1, mid2022, true); },
            [=](auto& s, auto& d) { return s.GetByVehicleKindAndDateAsync(d.vehicleA, 1, mid2022, true); }),
        Chart<VehicleStore>(
            "GetVehiclesAsync", [](auto& f, auto&) { return f.GetVehiclesAsync(); },
            [](auto& s, auto&) { return s.GetAllAsync(false); }),
    };
}

#undef SAME_CALL

// The store runs first and its outcome is the expectation, so no expected values are written down
// here. A command runs twice on the same rows, first through the store and then through the
// facade, so a new command case must give the same result on its second run.
TEST_F(FacadeCallsTest, EachCallGivesWhatTheStoreOperationOfItsNameGives) {
    for (const auto& call : CallCases()) {
        SCOPED_TRACE(call.name);
        auto work = NewUnitOfWork();
        const CallOutcome expected = call.throughStore(data, *work);
        // The store's unit of work ends before the facade opens its own, so the two sides do not
        // overlap. The outcome is already plain text by then and needs no open context.
        work->Dispose();
        // Two empty lists would be equal and prove nothing, so an empty expectation ends the whole
        // test at that case. A mismatch in the next check is only recorded, and the remaining
        // cases still run.
        ASSERT_FALSE(expected.empty()) << "the data must give each call something to find";
        EXPECT_EQ(call.throughFacade(data), expected);
    }
}

// One call of each facade against a table that is gone: the database's
// error is the call's, and the unit of work is disposed once on the way.
struct FailureCase {
    std::string name;
    // The table that the test drops just before the call. It has to be one that the call touches,
    // or the call may succeed.
    std::string table;
    std::function<Task<>(std::shared_ptr<FrameJournal>)> call;
};

// Drops the result so that calls with different result types fit the one function type in
// FailureCase. An error thrown at the co_await ends up in the returned task, so the failure passes
// through unchanged. The task is taken by value and lives in the coroutine's own frame.
template <class T>
Task<> Discarded(Task<T> task) {
    (void)co_await std::move(task);
}

template <class Facade, class Call>
FailureCase Failing(std::string name, std::string table, Call call) {
    return {std::move(name), std::move(table), [call](std::shared_ptr<FrameJournal> journal) {
                // The watched facade writes to the journal it is given, and the test holds the
                // same journal to read the events. The facade itself is gone once the lambda
                // returns, while the task goes back to the test, which expects it to be completed.
                Watched<Facade> facade(std::move(journal));
                return Discarded(call(facade, Guid::NewGuid()));
            }};
}

// One failing call of a facade: x is the watched facade, k any key.
#define FAILING_CALL(FacadeType, table, call)                                                                          \
    Failing<FacadeType>(#FacadeType "." #call, table, [=](auto& x, [[maybe_unused]] const Guid& k) { return x.call; })

// Most cases name the table behind their own facade, but some share one: KindRecord and RecordT03
// each appear twice. VehicleFacade is tried on VehiclePhoto, the table its photo read needs.
std::vector<FailureCase> FailureCases() {
    return {
        FAILING_CALL(RecordT01Facade, "RecordT01", GetAllAsync(false)),
        FAILING_CALL(RecordT03Facade, "RecordT03", AddAsync(std::make_shared<RecordT03>())),
        FAILING_CALL(KindRecordFacade, "KindRecord", GetByKindAsync(3)),
        FAILING_CALL(RecordT06Facade, "RecordT06", AddAsync(std::make_shared<RecordT06>())),
        FAILING_CALL(ThemeFacade, "Theme", ApplySelectedThemeAsync()),
        FAILING_CALL(RecordT04Facade, "RecordT04", GetByIdAsync(k)),
        FAILING_CALL(ExpenseFacade, "Expense", GetOnePerYearByVehicleAsync(k)),
        FAILING_CALL(ChartDataFacade, "KindRecord", GetKindRecordsAsync()),
        FAILING_CALL(MaintenanceFacade, "Maintenance", GetAllAsync(false)),
        FAILING_CALL(SupportingDocumentFacade, "SupportingDocument", GetByTextAsync("folder")),
        FAILING_CALL(RecordT16Facade, "RecordT16", GetMediaByKindAsync(2)),
        FAILING_CALL(RecordT11Facade, "RecordT11", GetByVehicleAndYearAsync(-1, k, false)),
        FAILING_CALL(ScheduledServiceFacade, "ScheduledService", CountOpenAsync(false)),
        FAILING_CALL(ShopFacade, "Shop", DeleteByIdAsync(k)),
        FAILING_CALL(RecordT13Facade, "RecordT13", UpdateAsync(std::make_shared<RecordT13>())),
        FAILING_CALL(VehicleFacade, "VehiclePhoto", GetPhotosAsync(k, false)),
        FAILING_CALL(SyncedRecordImportFacade, "RecordT03", ImportRecordT03Async({})),
    };
}

#undef FAILING_CALL

// An empty database, so that any table can be dropped.
class FailingCallsTest : public FacadeTest {};

// All cases share one database, and each takes one more table away unless an earlier case already
// did. The order of the list therefore decides which tables are still there when a call runs.
TEST_F(FailingCallsTest, AFailingCallOfEachFacadeDisposesOnceAndHandsOnTheDatabaseError) {
    for (const auto& failing : FailureCases()) {
        SCOPED_TRACE(failing.name);
        auto context = NewContext();
        // IF EXISTS is needed for the tables listed twice: the ChartDataFacade case finds
        // KindRecord already dropped by the KindRecordFacade case, and a plain DROP would fail
        // there.
        context->Database().ExecuteSqlRaw("DROP TABLE IF EXISTS \"" + failing.table + "\"");
        // Replaces the fixture's journal, which Events() reads. With a fresh one the numbering
        // starts again, so each case can expect "open 1"; with a shared one the second case would
        // log "open 2" after the first case's lines.
        journal = std::make_shared<FrameJournal>();

        auto call = failing.call(journal);
        // The exact list covers several mistakes at once: a unit left open, one disposed twice, or
        // a second one opened for the same call. It is compared right after the call, so the
        // disposal must have happened by the time the task is handed back.
        EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1"}));
        try {
            // An exception_ptr gives access to its error only by being thrown again, which is why
            // the message is read in a handler.
            std::rethrow_exception(FailureOf(call));
        } catch (const std::exception& error) {
            // Tables dropped by earlier cases stay dropped, so a call that reads
            // another table first may fail on that one.
            EXPECT_THAT(error.what(), ::testing::HasSubstr("no such table: "));
        }
    }
}

} // namespace
} // namespace facadetest
