// The shop form and list: a new shop takes the machine's country, trimmed
// texts are written and uploaded, the rules' messages show in one alert, an
// edit keeps the record flag, a delete that scheduled services still use is
// refused with their number and an unused one waits for the owner's yes,
// and the row actions call, open the website and ask the map for the address.

#include "platform/core/DependencyService.h"
#include "shared/data/facades/IMapLauncher.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/ShopEditViewModel.h"
#include "shared/viewmodels/ShopListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::forms::Value;

// Takes the place of the map service and keeps what it was asked for. Each call pushes one entry
// to both vectors, so the place and the name at the same index belong to the same request, and the
// vectors' size is the number of requests.
class RecordingMapLauncher final : public IMapLauncher {
public:
    platform::async::Task<> OpenAsync(Placemark place, MapLaunchOptions options) override {
        places.push_back(place);
        names.push_back(options.Name);
        co_return;
    }
    std::vector<Placemark> places;
    std::vector<std::string> names;
};

class ShopViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // The map launcher is registered after the base set-up and taken back before the base
    // tear-down, so the two nest. It has to be registered before a test asks the list to show a
    // shop on the map.
    void SetUp() override {
        RecordT04T13Test::SetUp();
        platform::core::DependencyService::Register<IMapLauncher>(maps);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IMapLauncher>();
        RecordT04T13Test::TearDown();
    }

    // The editor pushed on the root's stack, as the shop list opens it.
    std::unique_ptr<ShopEditViewModel> Editor(std::uint8_t mode, std::shared_ptr<ShopModel> model = nullptr) {
        // The page is really pushed, so the stack holds two pages while the form is open. A save
        // that succeeds brings it back to one and a refused save leaves two, which is how the
        // tests tell the outcomes apart. Mode 0 is used for an add and mode 1 for an edit of the
        // model passed in.
        auto page = std::make_shared<platform::forms::ContentPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        return std::make_unique<ShopEditViewModel>(page->Navigation(), std::make_shared<ShopFacade>(), mode,
                                                   std::move(model));
    }
    void Save(ShopEditViewModel& editor) {
        // The command gives no task to wait for here, so Settle lets the save run to its end
        // before the caller looks at the database, the journal or the alerts.
        editor.SaveCommand()->Execute({});
        Settle();
    }
    // The outer blanks around the name, street and postal code and the blanks-only Text5 are
    // deliberate. The add test expects them trimmed in the stored row, while the map test expects
    // the same texts untouched, so tidying these values would empty both checks of meaning.
    static void Fill(ShopModel& model) {
        model.SetName(std::string("  Rapid Repairs "));
        model.SetDetail4(std::string("rapid.example.org"));
        model.SetDetail3(std::string("Mill Road 4 "));
        model.SetText1(std::string("Leeds"));
        model.SetText2(std::string("West Yorkshire"));
        model.SetText3(std::string(" LS1 4AB"));
        model.SetText4(std::string("United Kingdom"));
        model.SetDetail1(std::string("+44 113 496 0000"));
        model.SetText5(std::string("   "));
    }
    std::shared_ptr<ShopListViewModel> LoadedList() {
        auto list = std::make_shared<ShopListViewModel>(std::make_shared<ShopFacade>(), Navigation());
        list->SetIsBusy(true);
        (void)list->LoadRecordsAsync();
        Settle();
        return list;
    }
    // The shop is made through the editor and not by a direct insert, so the save leaves an upload
    // entry in the journal; tests that compare the journal later clear it first. The name must
    // come without outer blanks: the stored text is trimmed and compared exactly, so a padded name
    // would find no row and give back null.
    std::shared_ptr<Shop> StoreShop(const std::string& name) {
        auto editor = Editor(0);
        Fill(*editor->Model());
        editor->Model()->SetName(name);
        Save(*editor);
        for (const auto& shop : Await(shops.GetAllAsync(false)))
            if (shop->Name == name) return shop;
        return nullptr;
    }
    // This goes straight to the database, and the change is saved before the method returns, so a
    // delete started afterwards finds the service. Both records must already be stored, as their
    // keys are copied from them.
    void StoreService(const Vehicle& vehicle, const Shop& shop) {
        auto service = std::make_shared<ScheduledService>();
        service->Id = platform::core::Guid::NewGuid();
        service->VehicleId = vehicle.Id;
        service->ShopId = shop.Id;
        auto context = NewContext();
        context->Set<ScheduledService>().Add(service);
        context->SaveChanges();
    }
    // Builds the complete text of an alert, so a comparison with it checks the title and both
    // buttons along with the message.
    std::string Notice(const std::string& message) const {
        return Alert(AppResources::NoticeTitleText(), message, AppResources::OkButtonText(),
                     AppResources::CancelButtonText());
    }

    ShopFacade shops;
    // SetUp registers this very object, so what the view model sends through the service can be
    // read here directly.
    std::shared_ptr<RecordingMapLauncher> maps = std::make_shared<RecordingMapLauncher>();
};

TEST_F(ShopViewModelsTest, AnAddStartsWithTheMachinesCountryStoresTrimmedTextsAndKeepsTheCountry) {
    auto editor = Editor(0);
    EXPECT_EQ(editor->Title(), AppResources::ShopAddTitleText());
    // The reference is read again after the save, so the checks at the end show that this same
    // model object is cleared.
    auto& model = *editor->Model();
    EXPECT_EQ(model.Text4(), "Norway");
    EXPECT_EQ(model.Name(), std::nullopt);
    Fill(model);
    // Both flags go in as true, so the difference in the stored row comes from the rule for an add
    // and not from the input.
    model.SetFlag1(true);
    model.SetRecordFlag(true);
    Save(*editor);

    const auto stored = Await(shops.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    const Shop& shop = *stored[0];
    EXPECT_EQ(shop.Name, "Rapid Repairs");
    EXPECT_EQ(shop.Detail4, "rapid.example.org");
    EXPECT_EQ(shop.Detail3, "Mill Road 4");
    EXPECT_EQ(shop.Text3, "LS1 4AB");
    EXPECT_EQ(shop.Text4, "United Kingdom");
    EXPECT_EQ(shop.Detail1, "+44 113 496 0000");
    EXPECT_EQ(shop.Text5, "") << "blanks are stored as the empty text";
    EXPECT_TRUE(shop.Flag1);
    EXPECT_FALSE(shop.RecordFlag) << "an add never stores the record flag";
    // The whole journal is compared, so a second upload of the same shop would fail here as well
    // as a missing one.
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"Shop upload " + shop.Id.ToString()});
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u) << "the editor pops itself";
    EXPECT_EQ(model.Name(), std::nullopt) << "an add clears the form";
    EXPECT_EQ(model.Text4(), "United Kingdom") << "but keeps the country for the next shop";
    EXPECT_FALSE(model.Flag1());
}

TEST_F(ShopViewModelsTest, WithoutACountryServiceOrWithAFailingOneTheCountryStaysEmpty) {
    // The service has to be gone before the editor is made, because the new form's country is
    // already looked at straight after construction.
    platform::core::DependencyService::Unregister<ICountryService>();
    EXPECT_EQ(Editor(0)->Model()->Text4(), std::nullopt);
    // An edit adopts the shop as it is and asks for no country.
    platform::core::DependencyService::Register<ICountryService>(services.country);
    auto shop = std::make_shared<ShopModel>();
    const auto editor = Editor(1, shop);
    // This compares the two pointers: the editor must work on the caller's own model, not on an
    // equal copy.
    EXPECT_EQ(editor->Model(), shop);
    EXPECT_EQ(shop->Text4(), std::nullopt);
    EXPECT_EQ(services.country->asked, 0);
}

TEST_F(ShopViewModelsTest, AnIncompleteFormStoresNothingAndShowsEveryMessageInOneAlert) {
    auto editor = Editor(0);
    // An add starts with the machine's country filled in, so it is emptied by hand; otherwise the
    // country rule would have nothing to report.
    editor->Model()->SetText4(std::nullopt);
    Save(*editor);
    // Six messages are expected, each closed by a line break, the last one too. The order counts:
    // the name's message comes first, the country's fifth and the phone's last.
    EXPECT_EQ(driver.Alerts().DescribePending(),
              Notice(AppResources::RuleMessage03() + "\n" + AppResources::RuleMessage09() + "\n" +
                     AppResources::RuleMessage15() + "\n" + AppResources::RuleMessage16() + "\n" +
                     AppResources::RuleMessage17() + "\n" + AppResources::RuleMessage05() + "\n"));
    driver.Press(AppResources::OkButtonText());
    EXPECT_EQ(editor->NameMessage(), AppResources::RuleMessage03());
    EXPECT_EQ(editor->PhoneMessage(), AppResources::RuleMessage05());
    EXPECT_EQ(editor->CountryMessage(), AppResources::RuleMessage17());
    EXPECT_TRUE(Await(shops.GetAllAsync(false)).empty());
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u) << "the form stays open";
}

TEST_F(ShopViewModelsTest, AnEditWritesOverItsRowKeepsTheRecordFlagAndShowsInTheRowAtOnce) {
    const auto stored = StoreShop("Rapid Repairs");
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    auto row = list->Records()[0];
    // The three display texts are composed from the stored, trimmed fields: the name in capitals,
    // then street, postal code and city, then region and country.
    EXPECT_EQ(row->ExtraText1(), "RAPID REPAIRS");
    EXPECT_EQ(row->ExtraText2(), "Mill Road 4, LS1 4AB Leeds");
    EXPECT_EQ(row->ExtraText3(), "West Yorkshire, United Kingdom");
    // The shop came from an add, which stores this flag as false. It is set on the row here so
    // that the edit has a true value to carry into the database.
    row->SetRecordFlag(true);
    cloud.journal->clear();

    auto editor = Editor(1, row);
    EXPECT_EQ(editor->Title(), AppResources::ShopEditTitleText());
    row->SetText1(std::string(" Bradford "));
    // The blanks are still there while the form is open; trimming belongs to the save, after which
    // the stored city is \"Bradford\".
    EXPECT_EQ(list->Records()[0]->Text1(), " Bradford ") << "the form edits the row's own model";
    Save(*editor);
    const auto all = Await(shops.GetAllAsync(true));
    // One row with the old key shows that the save updated the shop and did not insert another
    // beside it.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Id, stored->Id);
    EXPECT_EQ(all[0]->Text1, "Bradford");
    EXPECT_EQ(all[0]->Text4, "United Kingdom") << "an edit keeps the shop's own country";
    EXPECT_TRUE(all[0]->RecordFlag);
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"Shop upload " + stored->Id.ToString()});
}

TEST_F(ShopViewModelsTest, AShopThatServicesStillUseIsKeptAndTheAlertCountsThem) {
    const auto shop = StoreShop("Rapid Repairs");
    const auto vehicle = StoreVehicle("Van");
    // Two services of one vehicle at one shop make the expected number 2 a count of services;
    // counting vehicles would give 1.
    StoreService(*vehicle, *shop);
    StoreService(*vehicle, *shop);
    auto list = LoadedList();
    EXPECT_TRUE(list->Message() == std::nullopt);
    cloud.journal->clear();

    list->DeleteCommand()->Execute(Value(list->Records()[0]));
    Settle();
    EXPECT_EQ(driver.Alerts().DescribePending(),
              Notice(AppResources::RecordInUseText() + "\n" + AppResources::ScheduledServicesText() + ": 2\n"));
    driver.Press(AppResources::OkButtonText());
    EXPECT_FALSE(driver.Alerts().HasPending()) << "no question after a refusal";
    EXPECT_EQ(list->Records().Count(), 1u);
    EXPECT_EQ(Await(shops.GetAllAsync(false)).size(), 1u);
    // Entry 1 of the dependent counts is the one for scheduled services, and it must still be 2
    // after the refusal.
    EXPECT_EQ(Await(shops.GetDependentCountsAsync(shop->Id))[1].PairNumber, 2) << "the services are not lost";
    EXPECT_TRUE(cloud.journal->empty());
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(ShopViewModelsTest, AnUnusedShopIsDeletedOnlyWhenTheOwnerConfirms) {
    const auto shop = StoreShop("Rapid Repairs");
    auto list = LoadedList();
    cloud.journal->clear();
    // The refusal has to come first: it leaves the row in the list, and the second round needs
    // that row to delete. The other way round, there would be no first record left.
    for (const bool confirm : {false, true}) {
        list->DeleteCommand()->Execute(Value(list->Records()[0]));
        Settle();
        const auto question = driver.Alerts().DescribePending();
        EXPECT_NE(question.find(AppResources::ShopDeleteConfirmText()), std::string::npos) << question;
        // The command waits for the answer, so a second Settle is needed after the press before
        // the count means anything.
        driver.Press(confirm ? AppResources::ConfirmButtonText() : AppResources::CancelButtonText());
        Settle();
        EXPECT_EQ(list->Records().Count(), confirm ? 0u : 1u);
    }
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());
    EXPECT_TRUE(Await(shops.GetAllAsync(false)).empty());
    // The command ran twice but the journal holds one entry, so the cancelled round sent nothing.
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"Shop delete " + shop->Id.ToString()});
}

TEST_F(ShopViewModelsTest, TheRowActionsOpenTheirLinksOrTellTheOwnerWhyNot) {
    auto list = std::make_shared<ShopListViewModel>(std::make_shared<ShopFacade>(), Navigation());
    auto row = std::make_shared<ShopModel>();
    struct Case {
        const char* command;
        std::optional<std::string> text;
        // The answer the fake link service gives. With false, the link still counts as opened in
        // the record, and the notice is expected as well: \"12\" gives both tel:12 and an alert.
        bool deviceOpens;
        std::vector<std::string> opened;
        std::string notice;
    };
    // In a phone number the plus sign stays while blanks and the ampersand are percent-encoded. A
    // website without a scheme gets https put in front, and one that already starts with http is
    // passed on unchanged.
    const Case cases[] = {
        {"call", std::nullopt, true, {}, AppResources::ShopPhoneMissingText()},
        {"call", std::string(), true, {}, AppResources::ShopPhoneMissingText()},
        // Blanks are the owner's text, not a missing one: they go encoded.
        {"call", std::string("  "), true, {"tel:%20%20"}, ""},
        {"call", std::string("+44 113&x"), true, {"tel:+44%20113%26x"}, ""},
        {"call", std::string("12"), false, {"tel:12"}, AppResources::ShopLinkNotOpenedText()},
        {"web", std::nullopt, true, {}, AppResources::ShopWebsiteMissingText()},
        {"web", std::string("rapid.example.org"), true, {"https://rapid.example.org"}, ""},
        {"web", std::string("http://rapid.example.org/a"), true, {"http://rapid.example.org/a"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.text.value_or("(none)"));
        // The row and the fake service are shared by all cases, so the record and the answer are
        // set anew each time.
        services.links->opened.clear();
        services.links->answer = c.deviceOpens;
        const bool call = std::string(c.command) == "call";
        if (call) row->SetDetail1(c.text); else row->SetDetail4(c.text);
        (void)(call ? list->OpenLinkAsync(row) : list->OpenWebsiteAsync(row));
        Settle();
        EXPECT_EQ(services.links->opened, c.opened);
        if (c.notice.empty()) {
            EXPECT_FALSE(driver.Alerts().HasPending());
        } else {
            EXPECT_EQ(driver.Alerts().DescribePending(), Notice(c.notice));
            // The alert must be closed before the next case, which may expect that none is
            // pending.
            driver.Press(AppResources::OkButtonText());
        }
    }
}

TEST_F(ShopViewModelsTest, TheMapIsAskedForTheAddressWithoutThePostalCode) {
    auto list = std::make_shared<ShopListViewModel>(std::make_shared<ShopFacade>(), Navigation());
    auto row = std::make_shared<ShopModel>();
    // These texts never went through a save, so the name and the street reach the map with their
    // blanks.
    Fill(*row);
    row->SetText1(std::nullopt);
    (void)list->ShowOnMapAsync(row);
    Settle();
    ASSERT_EQ(maps->places.size(), 1u);
    const Placemark& place = maps->places[0];
    EXPECT_EQ(maps->names[0], "  Rapid Repairs ");
    EXPECT_EQ(place.Thoroughfare, "Mill Road 4 ");
    EXPECT_EQ(place.Locality, "") << "a missing city goes as an empty part";
    EXPECT_EQ(place.AdminArea, "West Yorkshire");
    EXPECT_EQ(place.CountryName, "United Kingdom");
    // The row does have a postal code, so the empty value shows that it was left out on purpose.
    EXPECT_EQ(place.PostalCode, "");
}

} // namespace
} // namespace kelo
