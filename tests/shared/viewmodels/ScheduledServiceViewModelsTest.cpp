// The planned services: the filter sheet's options load once per selection,
// a service due today is upcoming (overdue only from the next day), a time
// that cannot be read shows as midnight, a new service carries its own key
// into its reminder, an update of an open service sets its reminder again
// with the stored event, a done service dated after today is refused, the
// title stays as typed, every choice survives the form showing again, and
// a deleted or done service ends its reminder.

#include "platform/core/Clock.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/ScheduledServiceEditViewModel.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::DateTime;
using platform::core::Guid;
using platform::core::TimeSpan;

// Counts the list's reads.
class CountingServiceFacade final : public ScheduledServiceFacade {
public:
    // The count goes up at the call itself, before the returned task is awaited, and the base
    // class still does the real read.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<ScheduledService>& filter) override {
        ++reads;
        return ScheduledServiceFacade::GetFilteredAsync(filter);
    }
    int reads = 0;
};

// Gives each test a clock fixed at noon, one vehicle and one shop, and a single service facade
// shared by the list, the editor and the test. The facade counts filtered reads alone, so the
// tests' own GetByIdAsync and GetAllAsync calls leave the count as it is. Reminders that were set
// or ended are read from the recorded requests of the fixture's services.
class ScheduledServiceViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // Noon of 15 June 2024; local time is UTC.
    const DateTime now{2024, 6, 15, 12, 0, 0};
    // Declared after the time it is built from, since members are initialized in the order of
    // their declaration. It stays in force for the fixture's lifetime, so every "today" in these
    // tests is 15 June.
    platform::core::Clock::Override clock{std::make_shared<platform::core::FixedClock>(now, TimeSpan::Zero())};

    // The car and the shop must exist before StoreService runs, because it reads both of their
    // ids.
    void SetUp() override {
        RecordT04T13Test::SetUp();
        car = StoreVehicle("Golf");
        shop = std::make_shared<Shop>();
        shop->Name = "Rapid Repairs";
        (void)Await(shops.AddAsync(shop));
    }

    // Writes straight through the facade, past the form, so no reminder is requested. The time is
    // stored as the text given, readable or not, and nullopt stores none.
    std::shared_ptr<ScheduledService> StoreService(const std::string& title, DateTime due, bool done = false,
                                                   std::optional<std::string> time = "08:30:00") {
        auto service = std::make_shared<ScheduledService>();
        service->Detail5 = title;
        service->Date1 = due;
        service->Text1 = std::move(time);
        service->VehicleId = car->Id;
        service->ShopId = shop->Id;
        service->Flag1 = done;
        (void)Await(serviceFacade->AddAsync(service));
        return service;
    }

    std::shared_ptr<ScheduledServiceListViewModel> List() {
        return std::make_shared<ScheduledServiceListViewModel>(serviceFacade, std::make_shared<VehicleFacade>(), Navigation());
    }
    // Keeps the rows' order, so comparing the titles checks the order as well as the content.
    static std::vector<std::string> Titles(const ScheduledServiceListViewModel& list) {
        std::vector<std::string> titles;
        for (const auto& row : list.Records()) titles.push_back(row->Detail5().value_or(""));
        return titles;
    }

    // Mode 0 adds and mode 1 edits the given row model. The page is pushed, not shown as a modal,
    // so an open editor leaves the modal stack empty. The lists and the preselected choices are
    // ready on return.
    std::shared_ptr<ScheduledServiceEditViewModel> Editor(std::uint8_t mode,
                                                          std::shared_ptr<ScheduledServiceModel> model = nullptr) {
        auto page = std::make_shared<platform::forms::ContentPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        auto editor = std::make_shared<ScheduledServiceEditViewModel>(page->Navigation(), serviceFacade,
                                                                      std::make_shared<VehicleFacade>(),
                                                                      std::make_shared<ShopFacade>(), mode, model);
        (void)editor->InitializeAsync();
        Settle();
        return editor;
    }
    void Save(ScheduledServiceEditViewModel& editor) {
        editor.SaveCommand()->Execute({});
        Settle();
    }

    std::shared_ptr<CountingServiceFacade> serviceFacade = std::make_shared<CountingServiceFacade>();
    ShopFacade shops;
    std::shared_ptr<Vehicle> car;
    std::shared_ptr<Shop> shop;
};

TEST_F(ScheduledServiceViewModelsTest, SelectingAFilterOptionLoadsOnceWithItsCodeAndDeselectsTheOthers) {
    StoreService("yesterday", DateTime(2024, 6, 14, 9, 0, 0));
    StoreService("tomorrow", DateTime(2024, 6, 16, 9, 0, 0));
    auto list = List();
    auto& options = list->FilterOptions();
    ASSERT_EQ(options.Count(), 4u);
    // The options' positions differ from their codes: all is 0, upcoming 2, overdue 1 and done 3.
    // Tests pick an option by position and then check the code.
    EXPECT_EQ((std::vector<int>{options[0]->SecondNumber(), options[1]->SecondNumber(), options[2]->SecondNumber(),
                                options[3]->SecondNumber()}),
              (std::vector<int>{0, 2, 1, 3}));
    for (const auto& option : options) EXPECT_FALSE(option->IsOn()) << "the start view has no option";
    // 4 is the code of none of the four options, which is how the start view stays apart from
    // them.
    EXPECT_EQ(list->FilterCode(), 4);

    int refreshes = 0;
    // Events that carry false are left out of the count.
    list->RefreshRequested.Add([&](auto&, bool value) { refreshes += value ? 1 : 0; });
    options[0]->SetIsOn(true);
    Settle();
    ASSERT_EQ(serviceFacade->reads, 1);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"tomorrow", "yesterday"}));

    options[1]->SetIsOn(true); // upcoming, while "all" is selected
    Settle();
    EXPECT_EQ(serviceFacade->reads, 2) << "the deselection of \"all\" loads nothing";
    EXPECT_EQ(list->FilterCode(), 2);
    EXPECT_FALSE(options[0]->IsOn());
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"tomorrow"}));
    EXPECT_EQ(list->FilterTitle(), AppResources::ServiceFilterTitle2Text());
    // One refresh per load: switching "all" off changed an option too but raised no further event.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ScheduledServiceViewModelsTest, AServiceDueTodayIsUpcomingAndOverdueStartsTheNextDay) {
    // Whole days are compared, not hours. At noon on 15 June, 23:59 on the 14th is about twelve
    // hours ago and overdue, while 07:00 on the 15th is five hours ago and still upcoming.
    StoreService("late last night", DateTime(2024, 6, 14, 23, 59, 0));
    StoreService("this morning", DateTime(2024, 6, 15, 7, 0, 0));
    // A week past its date, this one stays out of the overdue view because of its done flag alone.
    StoreService("done last week", DateTime(2024, 6, 8), true);
    auto list = List();

    (void)list->LoadRecordsAsync(1);
    Settle();
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"late last night"}));
    EXPECT_EQ(list->OverdueSummary(), "1 " + AppResources::ServiceOverdueText());
    EXPECT_TRUE(list->Records()[0]->ExtraFlag1());

    (void)list->LoadRecordsAsync(2);
    Settle();
    ASSERT_EQ(Titles(*list), (std::vector<std::string>{"this morning"}));
    EXPECT_FALSE(list->Records()[0]->ExtraFlag1()) << "due today, hours ago, and still not overdue";
    EXPECT_EQ(list->OverdueSummary(), std::nullopt);

    (void)list->LoadRecordsAsync(3);
    Settle();
    ASSERT_EQ(Titles(*list), (std::vector<std::string>{"done last week"}));
    EXPECT_FALSE(list->Records()[0]->ExtraFlag1()) << "a done service is never overdue";
}

TEST_F(ScheduledServiceViewModelsTest, AMissingOrUnreadableTimeShowsAsMidnightWithoutFailingTheList) {
    StoreService("no time", DateTime(2024, 6, 20), false, std::nullopt);
    StoreService("bad time", DateTime(2024, 6, 21), false, "half past eight");
    StoreService("good time", DateTime(2024, 6, 22), false, "08:30:00");
    auto list = List();
    (void)list->LoadRecordsAsync(0);
    Settle();
    ASSERT_EQ(list->Records().Count(), 3u);
    // No message means the load did not end in an error over the unreadable time.
    EXPECT_EQ(list->Message(), std::nullopt);
    for (const auto& row : list->Records()) {
        const bool good = row->Detail5() == "good time";
        // The record holds the time as text and the row as a time span: "08:30:00" becomes 8 * 60
        // + 30 = 510 minutes. The text shown drops the seconds.
        EXPECT_EQ(row->Text1(), good ? TimeSpan::FromMinutes(8 * 60 + 30) : TimeSpan::Zero()) << *row->Detail5();
        EXPECT_EQ(row->ExtraText5(), good ? "08:30" : "00:00");
        EXPECT_EQ(row->ExtraText2(), "Golf \u00b7 Rapid Repairs");
    }
}

TEST_F(ScheduledServiceViewModelsTest, TwoVehiclesOfferAllVehiclesFirstAndOneVehicleNarrowsTheList) {
    StoreService("golf's", DateTime(2024, 6, 20));
    auto list = List();
    (void)list->LoadVehiclesAsync();
    Settle();
    ASSERT_EQ(list->Vehicles().Count(), 1u) << "one vehicle: no all-vehicles entry";

    const auto van = StoreVehicle("Van");
    (void)list->LoadVehiclesAsync();
    (void)list->LoadVehiclesAsync();
    // Both loads were started before this one wait. Overlapping loads must still leave three
    // entries, all vehicles and the two stored ones, with none twice.
    Settle();
    ASSERT_EQ(list->Vehicles().Count(), 3u);
    EXPECT_EQ(list->Vehicles()[0]->Name(), AppResources::AllVehiclesText());
    EXPECT_EQ(list->SelectedVehicle(), list->Vehicles()[0]);
    (void)list->LoadRecordsAsync(0);
    Settle();
    EXPECT_EQ(list->Records().Count(), 1u);

    // Attached after the earlier loads, so the count covers the vehicle change alone.
    int refreshes = 0;
    list->RefreshRequested.Add([&](auto&, bool value) { refreshes += value ? 1 : 0; });
    list->SetSelectedVehicle(list->Vehicles()[2]);
    // The command gets no argument, so the selection has to be set before it runs.
    list->VehicleChangedCommand()->Execute({});
    Settle();
    // The service belongs to the Golf, so choosing the van empties the list and brings up the
    // empty text.
    EXPECT_EQ(list->Records().Count(), 0u);
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());
    EXPECT_EQ(refreshes, 1) << "the list behind the sheet shows the vehicle's rows at once";
    (void)list->LoadVehiclesAsync();
    Settle();
    EXPECT_EQ(list->SelectedVehicle()->Id(), van->Id) << "showing the list again keeps the chosen vehicle";
}

TEST_F(ScheduledServiceViewModelsTest, EachNewServiceHandsItsOwnKeyToItsReminder) {
    // Two services are added through separate editors, so a key carried over from the first would
    // show in the second request.
    for (const std::string title : {"Oil change", "Tyres"}) {
        auto editor = Editor(0);
        // The only vehicle and the only shop come already chosen; the test sets neither.
        EXPECT_EQ(editor->SelectedVehicle()->Name(), "Golf");
        EXPECT_EQ(editor->SelectedShop()->Name(), "Rapid Repairs");
        ASSERT_TRUE(editor->SelectedReminderOption());
        // The preset reminder option has index 1, which comes back as the request's kind.
        EXPECT_EQ(editor->SelectedReminderOption()->Index, 1);
        editor->Model()->SetDetail5(title);
        editor->Model()->SetDate1(DateTime(2024, 6, 16, 0, 0, 0));
        editor->Model()->SetText1(TimeSpan::FromHours(9));
        // The outer spaces must be gone from both the reminder's notes and the stored description.
        editor->SetNotesText(std::string("  bring the key  "));
        Save(*editor);
    }
    const auto stored = Await(serviceFacade->GetAllAsync(false));
    ASSERT_EQ(stored.size(), 2u);
    const auto& requests = services.reminders->requests;
    ASSERT_EQ(requests.size(), 2u);
    // An empty key would mean that the reminder was requested before the new record had its own.
    EXPECT_NE(requests[0].Id, Guid());
    EXPECT_NE(requests[0].Id, requests[1].Id);
    for (const auto& request : requests) {
        // Either stored key will do, since the order of the stored services is not assumed here.
        EXPECT_TRUE(request.Id == stored[0]->Id || request.Id == stored[1]->Id);
        EXPECT_EQ(request.Start, DateTime(2024, 6, 16, 9, 0, 0)) << "the day of the date at the time of the time row";
        EXPECT_EQ(request.Notes, "bring the key");
        // A new service has no event yet, so there is none to hand over.
        EXPECT_EQ(request.EventIdentifier, std::nullopt);
        EXPECT_EQ(request.Kind, 1);
    }
    EXPECT_EQ(requests[0].Title, "Oil change \u2013 " + AppResources::ReminderConnectText() + " \u2013 Golf");
    EXPECT_EQ(stored[0]->Description, "bring the key");
    EXPECT_EQ(stored[0]->Text1, "09:00:00");
}

TEST_F(ScheduledServiceViewModelsTest, AnUpdateSetsTheReminderAgainWithItsEventAndADoneFutureServiceIsRefused) {
    const auto record = StoreService("inspection", DateTime(2024, 6, 20));
    // This row links the service's key to its calendar event. The form's save has to find it and
    // pass "event-1" on with the reminder.
    auto link = std::make_shared<RecordT08>();
    link->Guid1 = record->Id;
    link->Text2 = "event-1";
    (void)Await(serviceFacade->AddRecordT08Async(link));
    auto list = List();
    (void)list->LoadRecordsAsync(0);
    Settle();
    const auto row = list->Records()[0];

    auto editor = Editor(1, row);
    // Nothing was changed in the form: saving an open service is enough to set its reminder again.
    Save(*editor);
    ASSERT_EQ(services.reminders->requests.size(), 1u);
    EXPECT_EQ(services.reminders->requests[0].Id, record->Id);
    EXPECT_EQ(services.reminders->requests[0].EventIdentifier, "event-1");

    // The service is due on 20 June and today is the 15th, so marking it done must be refused. The
    // editor shares this row, so the flag reaches it without a reload.
    row->SetFlag1(true);
    auto refused = Editor(1, row);
    Save(*refused);
    EXPECT_EQ(driver.Alerts().DescribePending(),
              Alert(AppResources::NoticeTitleText(), AppResources::ServiceDoneFutureText(), AppResources::OkButtonText(),
                    AppResources::CancelButtonText()));
    driver.Press(AppResources::OkButtonText());
    Settle();
    // Read from the store, because the row model already carries the done flag that was refused.
    EXPECT_FALSE(Await(serviceFacade->GetByIdAsync(record->Id))->Flag1) << "nothing stored";
    EXPECT_EQ(services.reminders->requests.size(), 1u) << "no reminder for a refused save";

    // 18:00 is six hours ahead of the fixed clock but still today, and the rule compares days.
    row->SetDate1(DateTime(2024, 6, 15, 18, 0, 0));
    auto done = Editor(1, row);
    Save(*done);
    EXPECT_TRUE(Await(serviceFacade->GetByIdAsync(record->Id))->Flag1) << "done today is allowed";
    EXPECT_EQ(services.reminders->requests.size(), 1u) << "a done service needs no reminder";
}

TEST_F(ScheduledServiceViewModelsTest, AStoredServiceKeepsItsVehicleAndShop) {
    const auto record = StoreService("inspection", DateTime(2024, 6, 20));
    auto list = List();
    (void)list->LoadRecordsAsync(0);
    Settle();
    auto editor = Editor(1, list->Records()[0]);
    // Once a service is stored, both choosers answer with a notice of their own, and that notice
    // must be pressed away before the next one is tried.
    for (const bool shop : {true, false}) {
        (void)(shop ? editor->ShowShopSelectionAsync() : editor->ShowVehicleSelectionAsync());
        Settle();
        EXPECT_EQ(driver.Alerts().DescribePending(),
                  Alert(AppResources::ExpenseLockedTitleText(),
                        shop ? AppResources::ServiceShopLockedText() : AppResources::ServiceVehicleLockedText(),
                        AppResources::OkButtonText(), AppResources::CancelButtonText()));
        driver.Press(AppResources::OkButtonText());
        Settle();
        EXPECT_EQ(app->ModalStack().size(), 0u) << "no chooser opened";
    }
}

TEST_F(ScheduledServiceViewModelsTest, TheOverdueSummaryCountsInTheSingularOrThePlural) {
    StoreService("brakes", DateTime(2024, 6, 10));
    auto list = List();
    (void)list->ApplyFilterOptionAsync(list->FilterOptions()[2]); // overdue
    Settle();
    EXPECT_EQ(list->OverdueSummary(), "1 " + AppResources::ServiceOverdueText());
    // Of these two, only the one due on 12 June is overdue on the 15th, so the summary goes from
    // one to two. Applying the same option again has to read the store anew to find it.
    StoreService("lights", DateTime(2024, 6, 12));
    StoreService("wipers", DateTime(2024, 6, 20));
    (void)list->ApplyFilterOptionAsync(list->FilterOptions()[2]);
    Settle();
    EXPECT_EQ(list->FilterCode(), 1);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"brakes", "lights"}));
    EXPECT_EQ(list->OverdueSummary(), "2 " + AppResources::ServiceOverduePluralText());
    (void)list->ApplyFilterOptionAsync(list->FilterOptions()[0]); // all
    Settle();
    // Two overdue services are among these three rows, yet the summary belongs to the overdue view
    // and is cleared outside it.
    EXPECT_EQ(list->OverdueSummary(), std::nullopt);
    EXPECT_EQ(list->Records().Count(), 3u);
}

TEST_F(ScheduledServiceViewModelsTest, ApplySelectedFilterLoadsTheSelectedOptionAgainAndNothingWithoutOne) {
    StoreService("brakes", DateTime(2024, 6, 10));
    StoreService("wipers", DateTime(2024, 6, 20));
    auto list = List();
    int refreshes = 0;
    list->RefreshRequested.Add([&](auto&, bool value) { refreshes += value ? 1 : 0; });
    list->ApplySelectedFilter();
    Settle();
    EXPECT_EQ(serviceFacade->reads, 0) << "no option selected";
    EXPECT_EQ(refreshes, 0);

    list->FilterOptions()[1]->SetIsOn(true); // upcoming
    Settle();
    ASSERT_EQ(serviceFacade->reads, 1);
    // Stored after the option had loaded its rows, so it can appear only if the filter reads the
    // store again, although the selection is the same.
    StoreService("tyres", DateTime(2024, 6, 25));
    list->ApplySelectedFilter();
    Settle();
    EXPECT_EQ(serviceFacade->reads, 2);
    EXPECT_EQ(list->FilterCode(), 2);
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"tyres", "wipers"}));
    EXPECT_EQ(refreshes, 2);
}

// The list shows the stored title; the editor edits that same row model, so
// whatever it shows there is what a save writes back.
TEST_F(ScheduledServiceViewModelsTest, EditingAServiceKeepsItsTitleAsTyped) {
    // The apostrophe would show any escaping that alters the text on its way to the store or back.
    const auto record = StoreService("Oil change at Jo's", DateTime(2024, 6, 15, 8, 0, 0));
    auto list = List();
    (void)list->LoadRecordsAsync(0);
    Settle();
    const auto row = list->Records()[0];
    EXPECT_EQ(row->Detail5(), "Oil change at Jo's");

    // The temporary editor lives until the end of the whole statement, so it outlasts the wait
    // inside Save.
    Save(*Editor(1, row));
    ASSERT_EQ(services.reminders->requests.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // reminder's title begins with the typed one.
    EXPECT_EQ(services.reminders->requests[0].Title.rfind("Oil change at Jo's \u2013 ", 0), 0u);
    row->SetFlag1(true); // done today
    Save(*Editor(1, row));
    // The title has now been through two saves, one as an open service and one as a done one.
    EXPECT_EQ(Await(serviceFacade->GetByIdAsync(record->Id))->Detail5, "Oil change at Jo's");
}

// The form shows again after the description page and the choosers, and
// each time loads its lists again.
TEST_F(ScheduledServiceViewModelsTest, EveryChoiceSurvivesTheFormShowingAgain) {
    const auto van = StoreVehicle("Van");
    for (const std::uint8_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "adding" : "editing");
        std::shared_ptr<ScheduledServiceModel> row;
        if (mode == 1) {
            const auto stored = StoreService("inspection", DateTime(2024, 6, 20));
            auto list = List();
            (void)list->LoadRecordsAsync(0);
            Settle();
            // The service added in the first round is in the list too, so the row is found by its
            // id.
            for (const auto& shown : list->Records())
                if (shown->Id() == stored->Id) row = shown;
        }
        auto editor = Editor(mode, row);
        // The vehicle is chosen only when adding, because a stored service keeps the one it has.
        if (mode == 0) {
            editor->Model()->SetDetail5(std::string("Tyres"));
            for (const auto& vehicle : editor->Vehicles())
                if (vehicle->Id() == van->Id) editor->SetSelectedVehicle(vehicle);
        }
        // Index 7 is far from the preset 1, so a reload that fell back to the preset would be
        // noticed.
        editor->SetSelectedReminderOption(editor->ReminderOptions()[7]);
        (void)editor->InitializeAsync();
        // The second InitializeAsync on the same editor plays the form showing again; it must
        // reload the lists and keep the choices.
        Settle();
        ASSERT_TRUE(editor->SelectedReminderOption());
        EXPECT_EQ(editor->SelectedReminderOption()->Index, 7);
        if (mode == 0) {
            EXPECT_EQ(editor->SelectedVehicle()->Id(), van->Id);
        }
        Save(*editor);
        ASSERT_FALSE(services.reminders->requests.empty());
        // The requests of both rounds gather in one list, so the last one belongs to this save.
        EXPECT_EQ(services.reminders->requests.back().Kind, 7);
    }
    // The reminder option is stored with the service as well as sent in the request, for the added
    // and the edited one alike.
    for (const auto& stored : Await(serviceFacade->GetAllAsync(false))) EXPECT_EQ(stored->Number1, 7) << *stored->Detail5;
}

TEST_F(ScheduledServiceViewModelsTest, ADeletedServiceLosesItsEventAndADoneOneItsAlarm) {
    // Due at 08:00 today, so marking it done is allowed; a date after today would be refused and
    // no reminder would end.
    const auto done = StoreService("brakes", DateTime(2024, 6, 15, 8, 0, 0));
    const auto gone = StoreService("wipers", DateTime(2024, 6, 20));
    auto list = List();
    (void)list->LoadRecordsAsync(0);
    Settle();
    for (const auto& row : list->Records())
        if (row->Id() == done->Id) {
            row->SetFlag1(true);
            Save(*Editor(1, row));
        }
    for (const auto& row : list->Records())
        if (row->Id() == gone->Id) list->DeleteCommand()->Execute(platform::forms::Value(row));
    Settle();
    const auto& ended = services.reminders->ended;
    // The entries follow the order of the actions: first the service saved as done, then the
    // deleted one.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].Id, done->Id);
    EXPECT_TRUE(ended[0].KeepEvent) << "a done service's event stays, without its alarm";
    EXPECT_EQ(ended[1].Id, gone->Id);
    EXPECT_FALSE(ended[1].KeepEvent);
    // Neither saving a service as done nor deleting one sets a new reminder.
    EXPECT_TRUE(services.reminders->requests.empty());
}

} // namespace
} // namespace kelo
