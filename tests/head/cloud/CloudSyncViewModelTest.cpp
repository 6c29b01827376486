// The synchronisation as the settings page runs it: the view model over the
// registered synchronisers of the cloud stand-in, with its faults, and a fake
// clock that the retry waits run on.
#include "CloudSyncTestSupport.h"

#include "head/cloud/CloudServices.h"
#include "platform/async/Progress.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/StringFormat.h"
#include "platform/orm/Model.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/facades/SyncedRecordImportFacade.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/viewmodels/CloudSyncViewModel.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"
#include "shared/viewmodels/VehicleListViewModel.h"
#include "support/DatabaseFixture.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace cloudsync {
namespace {

using platform::core::Clock;
using platform::core::DependencyService;
using platform::core::FixedClock;
using platform::core::TimeSpan;

// Runs whole synchronisations through CloudSyncViewModel and compares what the page, the log, the
// local database and the cloud show afterwards. Use makes one installation current by registering
// its file service and synchronisers in the process-wide DependencyService, so local writes, reads
// and runs act on the installation registered last. Tests with two installations therefore call
// Use before touching either side. Synchronise drives the dispatcher and moves the fixed clock
// past retry waits, returning the reports and the number of waits. Outcomes are then read from
// LastRun, Logs and Contents.
void UnregisterCloudServices() {
#define KELO_UNREGISTER(R) DependencyService::Unregister<CloudServiceOf<R>>();
    KELO_SYNCED_KINDS(KELO_UNREGISTER)
#undef KELO_UNREGISTER
}

// One installation: its database and a container of its own on the shared
// cloud folder, whose synchronisers are registered while it is in use.
struct Installation {
    // A file name of its own keeps the rows of two installations apart, although both files lie
    // under the same test root.
    fs::path database;
    // Opened on the common cloud folder, so a record saved through one installation's container
    // can be fetched through another's.
    std::shared_ptr<Container> container;
};

class CloudSyncViewModelTest : public CloudSyncTest {
protected:
    // The order matters: the base class makes the folders, Use registers the database, and
    // SetCloudSwitch can then write to it. The switch has to be 1 or a run would stop with the
    // switched-off text.
    void SetUp() override {
        CloudSyncTest::SetUp();
        here_ = NewInstallation("here.db3");
        Use(here_);
        SetCloudSwitch(1);
        viewModel_ = std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>());
    }
    // Registrations outlive a test object, so they are withdrawn here. The base class comes last
    // because it deletes the folder that holds the database.
    void TearDown() override {
        viewModel_.reset();
        UnregisterCloudServices();
        DependencyService::Unregister<IFileService>();
        CloudSyncTest::TearDown();
    }

    // Makes the path and the container but registers nothing and sets no switch. A second
    // installation needs Use and then SetCloudSwitch(1) before it can synchronise.
    Installation NewInstallation(const std::string& name) {
        return {Root() / name, std::make_shared<Container>(CloudFolder())};
    }
    // Both registrations change together; with one of them left behind, rows of one installation
    // would go out through the synchronisers of the other.
    void Use(const Installation& installation) {
        DependencyService::Register<IFileService>(
            std::make_shared<testsupport::TemporaryFileService>(installation.database));
        RegisterCloudServices(installation.container);
    }
    // The cloud database as this installation's synchronisers reach it.
    Database& HereDb() { return *here_.container->PrivateCloudDatabase(); }

    // Deleting first leaves a single row with KindCode 0, so a second call replaces the value and
    // does not add a competing row.
    void SetCloudSwitch(int value) {
        AppDbContext context;
        context.Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
        auto row = std::make_shared<KindRecord>();
        row->KindCode = 0;
        row->Value = value;
        context.Set<KindRecord>().Add(row);
        context.SaveChanges();
    }

    // A local write, stamped now; nothing is uploaded.
    template <class R>
    std::shared_ptr<R> WriteLocal(std::shared_ptr<R> row) {
        // The fixed clock stands still by itself, so without this step two writes would carry the
        // same stamp and neither would count as newer. In a test without retry waits the first
        // write is stamped 08:00:01 and the second 08:00:02.
        clock_->Advance(TimeSpan::FromSeconds(1.0));
        // The media rows keep their stamp as a date, the others as a text.
        if constexpr (std::is_same_v<decltype(row->ChangeStamp), platform::core::DateTime>)
            row->ChangeStamp = Clock::UtcNow();
        else
            row->ChangeStamp = CurrentChangeStamp();
        // Inserts or overwrites by Id. Passing a changed copy with the same Id is therefore an
        // edit, which is how the tests rename a vehicle or a shop.
        AppDbContext context;
        auto& rows = context.Set<R>();
        if (auto stored = rows.Find(row->Id)) {
            *stored = *row;
            rows.Update(stored);
        } else {
            rows.Add(row);
        }
        context.SaveChanges();
        // The caller gets its own object back, now stamped, and can change it and pass it in again
        // for a later edit.
        return row;
    }
    std::shared_ptr<Vehicle> LocalVehicle(std::string name) {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = std::move(name);
        return WriteLocal(vehicle);
    }
    // The vehicle is given by its Id alone and is not checked here, so the caller must have one
    // that exists in the current installation.
    std::shared_ptr<Expense> LocalExpense(const Guid& vehicle, std::string description) {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->VehicleId = vehicle;
        expense->Description = std::move(description);
        expense->Amount = platform::core::Decimal::Parse("12.50");
        return WriteLocal(expense);
    }
    std::shared_ptr<Shop> LocalShop(std::string name) {
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = std::move(name);
        return WriteLocal(shop);
    }

    // The reports are the progress texts in order of arrival; waits counts how often the clock was
    // moved on by SyncRetryWait.
    struct Run {
        std::vector<std::string> reports;
        int waits = 0;
    };

    // Runs a synchronisation to its end. Whenever only a retry's wait is
    // left, the clock moves on by that wait: no test waits for real.
    Run Synchronise(CloudSyncViewModel& viewModel) {
        Run run;
        platform::async::Progress<SmallRecord10> progress(
            [&run](auto&, const SmallRecord10& record) { run.reports.push_back(record.Text.value_or("")); });
        auto task = viewModel.SyncAllAsync(&progress);
        auto& dispatcher = Dispatcher::Main();
        // Each turn first runs what is ready, then gives work from elsewhere up to 20 real
        // milliseconds to arrive. If none comes, the task can only be waiting on the fixed clock,
        // which is moved on by one retry wait. Moving it earlier would count waits that no retry
        // asked for.
        while (!task.IsCompleted()) {
            dispatcher.RunUntilIdle();
            if (task.IsCompleted()) break;
            if (dispatcher.WaitForWork(std::chrono::steady_clock::now() + std::chrono::milliseconds(20))) continue;
            clock_->Advance(TimeSpan::FromSeconds(AppConstants::SyncRetryWait));
            // The largest number of waits a test here expects is 36, so passing 200 means a run
            // that keeps retrying, and the test stops with an error instead of hanging.
            if (++run.waits > 200) throw std::runtime_error("the synchronisation does not end");
        }
        // Work still queued when the task completes runs now, while the progress object and the
        // run it writes to are alive.
        dispatcher.RunUntilIdle();
        std::move(task).Result();
        return run;
    }

    // Adds up the kinds of the last run alone; uploads of earlier runs on the same view model are
    // not included.
    static std::size_t Uploaded(const CloudSyncViewModel& viewModel) {
        std::size_t count = 0;
        for (const auto& kind : viewModel.LastRun()) count += kind.Uploaded;
        return count;
    }
    // The pointers lead into the view model's own log, so they must be used before another run
    // changes it.
    static std::vector<const SyncLogEntry*> EntriesOf(const CloudSyncViewModel& viewModel, int level) {
        std::vector<const SyncLogEntry*> entries;
        for (const auto& entry : viewModel.Logs())
            if (entry.Level == level) entries.push_back(&entry);
        return entries;
    }

    // Every stored value of the twelve synchronised tables, by table, rows by key.
    static std::map<std::string, std::vector<std::vector<platform::orm::Value>>> Contents() {
        std::map<std::string, std::vector<std::vector<platform::orm::Value>>> contents;
        AppDbContext context;
        // The row type travels as an empty type_identity argument, which lets the macro below call
        // the same lambda once per synchronised kind.
        const auto dump = [&]<class R>(std::type_identity<R>) {
            // Indexing creates the entry even for a table without rows, so two results have the
            // same tables and Differences can look each one up with at().
            auto& rows = contents[std::string(platform::orm::Table<R>::Def().Name)];
            for (const auto& row : context.Set<R>().Query().AsNoTracking().ToList()) {
                std::vector<platform::orm::Value> values;
                for (const auto& column : platform::orm::Table<R>::Def().Columns) {
                    // The cloud's record format keeps no absent text apart from an empty one.
                    auto value = column.Get(*row);
                    if (value.IsNull() && column.Type == platform::orm::ValueType::Text) value = platform::orm::Value("");
                    values.push_back(std::move(value));
                }
                rows.push_back(std::move(values));
            }
            // Rows are compared by position, so both sides need the same order. The first column
            // serves as the key.
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].Get() < b[0].Get(); });
        };
#define KELO_DUMP(R) dump(std::type_identity<R>{});
        KELO_SYNCED_KINDS(KELO_DUMP)
#undef KELO_DUMP
        return contents;
    }

    // The first differing value of each table, for the failure message.
    static std::string Differences(const std::map<std::string, std::vector<std::vector<platform::orm::Value>>>& a,
                                   const std::map<std::string, std::vector<std::vector<platform::orm::Value>>>& b) {
        // Turns a stored value into readable text. Numbers held as long long are written out, null
        // is named, and the remaining types appear as "bytes" without their content.
        const auto text = [](const platform::orm::Value& value) {
            return std::visit([](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) return v;
                else if constexpr (std::is_same_v<V, long long>) return std::to_string(v);
                else if constexpr (std::is_same_v<V, std::monostate>) return "null";
                else return "bytes";
            }, value.Get());
        };
        std::string out;
        // Expects both maps to hold the same tables, since at() throws for a missing one.
        for (const auto& [table, rows] : a) {
            const auto& other = b.at(table);
            if (rows.size() != other.size()) out += table + ": " + std::to_string(rows.size()) + " rows against " +
                                                    std::to_string(other.size()) + "\n";
            // Stops at the shorter table. As rows are paired by position, one missing row shifts
            // those after it: keys 1, 2, 3 against 2, 3 compare 1 with 2 and then 2 with 3. The
            // row count line tells such a case from changed values.
            for (std::size_t r = 0; r < std::min(rows.size(), other.size()); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    if (!(rows[r][c] == other[r][c]))
                        out += table + " column " + std::to_string(c) + ": " + text(rows[r][c]) + " against " +
                               text(other[r][c]) + "\n";
        }
        return out;
    }

    // Builds the expected step report from the same resource text and culture, so the tests do not
    // depend on the wording.
    static std::string StepText(const std::string& kind) {
        return platform::core::StringFormat::Format(platform::core::CultureInfo::CurrentCulture(),
                                                    AppResources::SyncStepText(), kind);
    }

    // Starts at 08:00 on 1 March 2026 and moves when WriteLocal, Synchronise or a test advances
    // it.
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(platform::core::DateTime(2026, 3, 1, 8, 0, 0));
    // Must stay below clock_: members are initialised in the order of declaration, and the
    // override needs the finished clock. It is in force before SetUp runs and is released before
    // the clock.
    Clock::Override clockOverride_{clock_};
    Installation here_;
    std::shared_ptr<CloudSyncViewModel> viewModel_;
};

TEST_F(CloudSyncViewModelTest, EveryKindRunsOnceWithAStepALineAndTheProgress) {
    const auto vehicle = LocalVehicle("van");
    LocalExpense(vehicle->Id, "fuel");
    LocalShop("corner garage");
    // A record that another installation put in the cloud.
    auto theirs = std::make_shared<ShopModel>();
    // The stamp lies a month before the fixed clock's start. The record is uploaded through the
    // test's own container, so for the view model it is one it has not seen.
    theirs->SetId(Guid::NewGuid());
    theirs->SetName("their garage");
    theirs->SetChangeStamp(std::string("2026-02-01T08:00:00.0000000Z"));
    Await(Make<ShopCloudService>()->UploadAllAsync({theirs}));

    Await(viewModel_->LoadSyncStateAsync());
    EXPECT_TRUE(viewModel_->CanStartSync());
    EXPECT_FALSE(viewModel_->Title().has_value());
    std::vector<double> progress;
    // Records the value at each change notification, which lets the test check the whole course of
    // the progress and not just its end.
    viewModel_->PropertyChanged.Add([&](auto&, const platform::core::PropertyChangedEventArgs& args) {
        if (args.PropertyName == "SyncProgress") progress.push_back(viewModel_->SyncProgress());
    });

    const auto run = Synchronise(*viewModel_);
    EXPECT_EQ(run.waits, 0);
    // Twelve kinds give twelve step reports, and the summary makes thirteen.
    ASSERT_EQ(run.reports.size(), 13u) << "a step per kind, then the summary";
    EXPECT_EQ(run.reports.front(), StepText(AppResources::SyncKindVehicleText()));
    EXPECT_EQ(run.reports.back(), AppResources::SyncNoProblemText());
    ASSERT_EQ(progress.size(), 12u);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(EntriesOf(*viewModel_, SyncLogLevel::KindReport).size(), 12u);
    // One vehicle, one expense and one shop. The shop that came in from the cloud must not be
    // counted as an upload.
    EXPECT_EQ(Uploaded(*viewModel_), 3u) << "the three local records";
    EXPECT_NE(viewModel_->LogText().find(AppResources::SyncKindShopText() + ": 1 "), std::string::npos)
        << viewModel_->LogText();
    EXPECT_EQ(Contents()["Shop"].size(), 2u) << "their shop came in";
    EXPECT_FALSE(viewModel_->IsBusy());

    // Nothing changed: the second run sends nothing up.
    Synchronise(*viewModel_);
    // LastRun now describes the second run. The shop imported by the first run is not sent back
    // either.
    EXPECT_EQ(Uploaded(*viewModel_), 0u);
}

TEST_F(CloudSyncViewModelTest, WithTheSwitchOffNothingLeavesAndThePageSaysWhy) {
    LocalShop("corner garage");
    SetCloudSwitch(2); // anything but 1 is off
    Await(viewModel_->LoadSyncStateAsync());
    EXPECT_FALSE(viewModel_->CanStartSync());
    EXPECT_TRUE(viewModel_->IsLoaded());
    EXPECT_EQ(viewModel_->Title(), AppResources::SyncSwitchedOffText());

    // The run is started although CanStartSync is false, so this covers the check inside
    // SyncAllAsync and not just the state of the page.
    const auto run = Synchronise(*viewModel_);
    EXPECT_EQ(run.reports, std::vector<std::string>{AppResources::SyncSwitchedOffText()});
    EXPECT_TRUE(Await(Make<ShopCloudService>()->GetAllAsync()).empty());
    EXPECT_TRUE(viewModel_->Logs().empty());
}

// Retries wait on the clock; a kind that comes through on a retry is no failure.
TEST_F(CloudSyncViewModelTest, AFetchThatFailsTwiceIsRetriedAfterTheWait) {
    // The vehicles run first and use up both faults: the first try and the first retry fail, the
    // second retry succeeds. That gives two waits and two retry entries, both for the vehicle
    // kind.
    HereDb().InjectError(OperationKind::Query, ErrorCode::InternalError, 2);
    const auto run = Synchronise(*viewModel_);
    EXPECT_EQ(run.waits, 2);
    const auto retries = EntriesOf(*viewModel_, SyncLogLevel::Retry);
    ASSERT_EQ(retries.size(), 2u);
    EXPECT_EQ(retries[0]->Kind, AppResources::SyncKindVehicleText());
    EXPECT_NE(retries[1]->Text.find(" 2: "), std::string::npos) << retries[1]->Text;
    EXPECT_EQ(run.reports.back(), AppResources::SyncNoProblemText());
}

// After the last retry the kind is logged as failed and the next kind runs;
// the summary names every kind that failed, one line per class of failure.
TEST_F(CloudSyncViewModelTest, AKindThatKeepsFailingIsLoggedAndTheNextKindRuns) {
    const auto vehicle = LocalVehicle("van");
    const auto expense = LocalExpense(vehicle->Id, "fuel");
    LocalShop("corner garage");
    // The vehicles' four fetches fail; then every save of the expense does.
    HereDb().InjectError(OperationKind::Query, ErrorCode::InternalError, 4);
    // This fault is tied to the record's name, so it hits the expense however often it is saved
    // and leaves the other records alone.
    HereDb().InjectRecordError(expense->Id.ToString(), ErrorCode::InvalidArguments);

    const auto run = Synchronise(*viewModel_);
    // A kind gets one try and three retries, so two failing kinds wait 3 + 3 times.
    EXPECT_EQ(run.waits, 6);
    EXPECT_EQ(EntriesOf(*viewModel_, SyncLogLevel::Retry).size(), 6u);
    const auto failures = EntriesOf(*viewModel_, SyncLogLevel::CloudFailure);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0]->Kind, AppResources::SyncKindVehicleText());
    EXPECT_EQ(failures[1]->Kind, AppResources::SyncKindExpenseText());
    // Twelve kinds less the two that failed.
    EXPECT_EQ(EntriesOf(*viewModel_, SyncLogLevel::KindReport).size(), 10u);
    EXPECT_EQ(Await(Make<ShopCloudService>()->GetAllAsync()).size(), 1u) << "the shop went up all the same";
    const std::string& summary = run.reports.back();
    // Both kinds failed in the same class, so their names are joined in one line, in the order in
    // which they ran.
    EXPECT_NE(summary.find(AppResources::SyncKindVehicleText() + ", " + AppResources::SyncKindExpenseText()),
              std::string::npos)
        << summary;
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 0) << "one class, one line";
}

TEST_F(CloudSyncViewModelTest, AnAccountAwayFailsEveryKindAndAnUnexpectedFailureIsCaughtLast) {
    // Set on this installation's own container, the one that the registered synchronisers use.
    HereDb().SetAccountAvailable(false);
    auto run = Synchronise(*viewModel_);
    EXPECT_EQ(EntriesOf(*viewModel_, SyncLogLevel::Account).size(), 12u);
    // Twelve kinds with three retries each: 12 x 3 = 36.
    EXPECT_EQ(run.waits, 36);
    EXPECT_NE(run.reports.back().find(AppResources::SyncAccountFailureText()), std::string::npos);

    // A kind without its synchroniser fails in a way no handler expects: it
    // is caught last and reported, and the other kinds still run.
    HereDb().SetAccountAvailable(true);
    // The view model already exists, so this shows that it looks the synchronisers up during the
    // run and does not keep those from its construction.
    DependencyService::Unregister<IShopCloudService>();
    run = Synchronise(*viewModel_);
    const auto unexpected = EntriesOf(*viewModel_, SyncLogLevel::Unexpected);
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_EQ(unexpected[0]->Kind, AppResources::SyncKindShopText());
    // The failed kind still has its outcome in the list.
    EXPECT_EQ(viewModel_->LastRun().size(), 12u);
    EXPECT_EQ(run.waits, 0) << "no retry for a fault of our own";
    EXPECT_EQ(run.reports.back().find(AppResources::SyncAccountFailureText()), std::string::npos)
        << "the summary is the run's own: " << run.reports.back();
    EXPECT_NE(run.reports.back().find(AppResources::SyncKindShopText()), std::string::npos);
}

// A record the fetch could not read counts as left out, with its kind and
// reason in the log once, however often the kind is tried; so does a record
// named by the empty key.
TEST_F(CloudSyncViewModelTest, TheLeftOutCountIncludesTheRecordsTheFetchCouldNotRead) {
    const auto vehicle = LocalVehicle("van");
    const auto expense = LocalExpense(vehicle->Id, "fuel");
    // Puts the expense into the cloud, so that its stored record can be spoiled below.
    Synchronise(*viewModel_);
    auto broken = Stored(expense->Id.ToString());
    ASSERT_TRUE(broken);
    // Forty digits are more than the amount can be read from, so the record is still there but the
    // fetch cannot turn it into an expense.
    broken->Set(SyncedKind<Expense>::Kind().Format().KeyOf("Amount"),
                std::string("1234567890123456789012345678901234567890"));
    ASSERT_TRUE(SaveRaw(broken));
    // A record with the empty key as its name and no fields, the second one that the fetch has to
    // leave out.
    ASSERT_TRUE(SaveRaw(std::make_shared<Record>(ExpenseCloudService::RecordType(), RecordID{Guid().ToString(), ZoneId()})));
    // A new expense whose upload keeps failing: the kind is tried four times.
    const auto refused = LocalExpense(vehicle->Id, "tyres");
    HereDb().InjectRecordError(refused->Id.ToString(), ErrorCode::InvalidArguments);

    const auto run = Synchronise(*viewModel_);
    EXPECT_EQ(run.waits, 3);
    const auto& kinds = viewModel_->LastRun();
    const auto expenses = std::find_if(kinds.begin(), kinds.end(),
                                       [](const auto& kind) { return kind.Kind == AppResources::SyncKindExpenseText(); });
    ASSERT_NE(expenses, kinds.end());
    // Four tries meet the same two records, yet the count is 2 and not 8.
    EXPECT_EQ(expenses->LeftOut, 2u);
    // The spoiled expense and the record with the empty key; the refused expense did not get
    // there.
    EXPECT_EQ(expenses->InCloud, 2u);
    EXPECT_EQ(expenses->Uploaded, 0u) << "the cloud may hold it newer: nothing goes over it";
    const auto leftOut = EntriesOf(*viewModel_, SyncLogLevel::LeftOutRecord);
    ASSERT_EQ(leftOut.size(), 2u);
    // The order of the two entries is left open, so either may name the expense.
    const bool named = leftOut[0]->Text.find(expense->Id.ToString()) != std::string::npos ||
                       leftOut[1]->Text.find(expense->Id.ToString()) != std::string::npos;
    EXPECT_TRUE(named) << leftOut[0]->Text << "\n" << leftOut[1]->Text;
    EXPECT_EQ(leftOut[0]->Kind, AppResources::SyncKindExpenseText());
}

TEST_F(CloudSyncViewModelTest, ASecondStartWhileOneRunsDoesNothing) {
    // One failed query is enough to park the first run in a retry wait, where it stays busy until
    // the clock moves.
    HereDb().InjectError(OperationKind::Query, ErrorCode::InternalError, 1);
    platform::async::Progress<SmallRecord10> progress;
    auto first = viewModel_->SyncAllAsync(&progress);
    Dispatcher::Main().RunUntilIdle();
    ASSERT_TRUE(viewModel_->IsBusy());
    EXPECT_FALSE(viewModel_->IsStartEnabled());
    auto second = viewModel_->SyncAllAsync(&progress);
    // The second call finishes without waiting for anything, which shows that it neither joined
    // the first run nor queued behind it.
    EXPECT_TRUE(second.IsCompleted());
    // Releases the parked run. It then goes through all kinds, and the counts below would be
    // higher if the second start had added a run.
    clock_->Advance(TimeSpan::FromSeconds(AppConstants::SyncRetryWait));
    Dispatcher::Main().RunUntilComplete(std::move(first));
    EXPECT_EQ(viewModel_->LastRun().size(), 12u);
    EXPECT_EQ(EntriesOf(*viewModel_, SyncLogLevel::KindReport).size(), 12u);
}

// Two installations of one owner, each with its own data folder, meet in one
// cloud folder: after edits on both and two rounds of synchronisation both
// hold the same records, and a third round sends nothing up.
// An open services list hears of the services a synchronisation brought in.
TEST_F(CloudSyncViewModelTest, ServicesBroughtInReachTheOpenServicesList) {
    const Installation there = NewInstallation("there.db3");
    Use(there);
    // The switch is stored in each installation's own database, so setting it for the first one in
    // SetUp does not cover this one.
    SetCloudSwitch(1);
    // The service refers to a vehicle and a shop, so these two are written first and travel
    // through the cloud with it.
    const auto car = LocalVehicle("car");
    const auto shop = LocalShop("their garage");
    auto service = std::make_shared<ScheduledService>();
    service->Id = Guid::NewGuid();
    service->Detail5 = "Inspection";
    service->Text1 = "08:00:00";
    service->VehicleId = car->Id;
    service->ShopId = shop->Id;
    WriteLocal(service);
    {
        CloudSyncViewModel viewModel(std::make_shared<SyncedRecordImportFacade>());
        Synchronise(viewModel);
    }

    // The view model made in SetUp now works on this database again; without the switch it would
    // read the other installation's rows.
    Use(here_);
    platform::forms::ContentPage page;
    // The list has to exist before the run, because it is told of changes while they are brought
    // in.
    ScheduledServiceListViewModel list(std::make_shared<ScheduledServiceFacade>(), std::make_shared<VehicleFacade>(),
                                       page.Navigation());
    std::vector<ServiceRecordChange> heard;
    list.RecordsChanged.Add([&](auto&, const std::vector<ServiceRecordChange>& changes) {
        heard.insert(heard.end(), changes.begin(), changes.end());
    });
    Synchronise(*viewModel_);
    // The car and the shop came in by the same run, but the services list hears of the service
    // alone.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Id, service->Id);
    // A service that is new to this installation is announced as Changed as well.
    EXPECT_EQ(heard[0].State, ServiceRecordChange::Changed);
}

// An open garage hears of the vehicles a synchronisation brought in, and the
// card of a vehicle renamed on the other installation shows the new name.
TEST_F(CloudSyncViewModelTest, VehiclesBroughtInRedrawTheOpenGarage) {
    const auto van = LocalVehicle("van");
    Synchronise(*viewModel_);
    const Installation there = NewInstallation("there.db3");
    Use(there);
    SetCloudSwitch(1);
    {
        CloudSyncViewModel viewModel(std::make_shared<SyncedRecordImportFacade>());
        Synchronise(viewModel);
        // The copy keeps the Id, so WriteLocal overwrites the row that the first run brought in.
        // Its later stamp makes it the newer version, and the second run takes it up to the cloud.
        auto renamed = std::make_shared<Vehicle>(*van);
        renamed->Name = "camper";
        WriteLocal(renamed);
        Synchronise(viewModel);
    }

    Use(here_);
    platform::forms::ContentPage page;
    const auto garage = std::make_shared<VehicleListViewModel>(std::make_shared<VehicleFacade>(), page.Navigation());
    // Loads the garage while this database still holds the old name, so the new name at the end
    // can only come from the run.
    Dispatcher::Main().RunUntilComplete(garage->LoadGarageAsync());
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    ASSERT_EQ(garage->Vehicles()[0]->Name(), "van");
    std::vector<VehicleChange> heard;
    garage->VehiclesChanged.Add([&](auto&, const std::vector<VehicleChange>& changes) {
        heard.insert(heard.end(), changes.begin(), changes.end());
    });
    Synchronise(*viewModel_);
    // Exactly one change for the one vehicle, and the card is updated in place: the count below
    // stays at 1.
    EXPECT_EQ(heard, (std::vector<VehicleChange>{{van->Id, VehicleChange::Changed}}));
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    EXPECT_EQ(garage->Vehicles()[0]->Name(), "camper");
}

TEST_F(CloudSyncViewModelTest, TheFirstSynchronisationTakesUpThePhotosOfEveryVehicle) {
    const auto car = LocalVehicle("car");
    const auto van = LocalVehicle("van");
    // The vehicles' photos interleaved, as they were taken.
    std::vector<std::pair<Guid, Guid>> photos; // photo, its vehicle
    for (const auto& [vehicle, file] : std::vector<std::pair<Guid, std::string>>{
             {car->Id, "car-1.jpg"}, {van->Id, "van-1.jpg"}, {car->Id, "car-2.jpg"}, {van->Id, "van-2.jpg"}}) {
        auto photo = std::make_shared<RecordT16>();
        photo->Id = Guid::NewGuid();
        photo->VehicleId = vehicle;
        photo->Detail6 = file;
        photo->Number1 = 0;
        WriteLocal(photo);
        photos.emplace_back(photo->Id, vehicle);
    }

    Synchronise(*viewModel_);
    // Searches the outcomes by their kind name through a projection.
    const auto media = std::ranges::find(viewModel_->LastRun(), AppResources::SyncKindRecordT16Text(),
                                         &CloudSyncViewModel::KindOutcome::Kind);
    ASSERT_NE(media, viewModel_->LastRun().end());
    EXPECT_FALSE(media->Failed);
    EXPECT_EQ(media->Uploaded, 4u);
    // Each photo in the cloud once, under its own vehicle.
    std::vector<std::pair<Guid, Guid>> inCloud;
    for (const auto& model : Await(Make<RecordT16CloudService>()->GetAllAsync()))
        inCloud.emplace_back(model->Id(), model->VehicleId());
    // The cloud may return the photos in another order than they were taken, so both lists are
    // sorted. Comparing the pairs then catches a missing photo, a double one and one under the
    // wrong vehicle.
    std::ranges::sort(inCloud);
    std::ranges::sort(photos);
    EXPECT_EQ(inCloud, photos);

    // A new view model carries nothing over from the first run, so what was already sent must be
    // known from the stored data.
    CloudSyncViewModel again(std::make_shared<SyncedRecordImportFacade>());
    Synchronise(again);
    EXPECT_EQ(Uploaded(again), 0u) << "nothing goes up twice";
}

TEST_F(CloudSyncViewModelTest, TwoInstallationsConvergeThroughTheViewModel) {
    const Installation there = NewInstallation("there.db3");
    // Makes the installation current, runs it with a new view model, checks that all twelve kinds
    // came through and returns the number of uploads.
    const auto synchronise = [&](const Installation& installation) {
        Use(installation);
        CloudSyncViewModel viewModel(std::make_shared<SyncedRecordImportFacade>());
        Synchronise(viewModel);
        EXPECT_EQ(viewModel.LastRun().size(), 12u);
        for (const auto& kind : viewModel.LastRun()) EXPECT_FALSE(kind.Failed) << kind.Kind;
        return Uploaded(viewModel);
    };

    const auto van = LocalVehicle("van");
    LocalExpense(van->Id, "fuel here");
    const auto shop = LocalShop("corner garage");
    Use(there);
    SetCloudSwitch(1);
    const auto car = LocalVehicle("car");
    LocalExpense(car->Id, "tyres there");
    LocalShop("their garage");

    // One round is not enough: in the first, this installation runs before the other has sent its
    // records up, so it receives the car and its expense in the second.
    for (int round = 0; round < 2; ++round) {
        synchronise(here_);
        synchronise(there);
    }
    // An edit on each side after they met.
    Use(here_);
    // The object still has its Id, so this edits the existing shop, and the count of shops stays
    // at 2 at the end.
    shop->Name = "corner garage, renamed here";
    WriteLocal(shop);
    Use(there);
    // Refers to a vehicle that was created on the other side and is known here through the first
    // rounds.
    LocalExpense(van->Id, "oil there, for the van");
    for (int round = 0; round < 2; ++round) {
        synchronise(here_);
        synchronise(there);
    }

    // Contents reads the current installation, so each side is made current before its tables are
    // taken.
    Use(here_);
    const auto hereContents = Contents();
    Use(there);
    const auto thereContents = Contents();
    // Compared as a plain truth value so that a failure prints the differing cells and not two
    // whole databases.
    EXPECT_TRUE(hereContents == thereContents) << Differences(hereContents, thereContents);
    // Fuel, tyres and oil: one expense from each side before they met and one added afterwards.
    EXPECT_EQ(hereContents.at("Expense").size(), 3u);
    EXPECT_EQ(hereContents.at("Shop").size(), 2u);
    EXPECT_EQ(hereContents.at("Vehicle").size(), 2u);
    // Rows that came in from the other side must not count as changes of one's own, or the two
    // would send them back and forth without end.
    EXPECT_EQ(synchronise(here_), 0u);
    EXPECT_EQ(synchronise(there), 0u);
}

} // namespace
} // namespace cloudsync
