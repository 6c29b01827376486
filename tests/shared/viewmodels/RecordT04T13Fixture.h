/*
 * Puts a test into a state where providers, vehicles and contract periods can be stored and their
 * uploads observed. The setup runs the base first, sets the English texts and then writes the
 * cloud switch; teardown undoes the texts before the base ends. The Store helpers go through the
 * same facades as the application, so preparing data leaves entries in the cloud journal. A test
 * that checks the journal after such preparation has to clear it first.
 */
#pragma once

// The fixture of the provider and contract period tests: a running
// application over a fresh database, the recording platform services and
// cloud synchronisers with the cloud switch on, and stored sample records.
#include "shared/data/stores/FakeCloudServices.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/facades/RecordT13Facade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class RecordT04T13Test : public ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        kelo::AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        auto context = NewContext();
        // Old rows of kind 0 are removed before the new one is added, so a single row with value 1
        // decides that the cloud is on.
        context->Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
        auto cloudSwitch = std::make_shared<kelo::KindRecord>();
        cloudSwitch->KindCode = 0;
        cloudSwitch->Value = 1;
        context->Set<kelo::KindRecord>().Add(cloudSwitch);
        context->SaveChanges();
    }
    void TearDown() override {
        kelo::AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    // The defaults fill the texts that the provider form insists on, so a stored provider can be
    // edited and saved without completing it first.
    std::shared_ptr<kelo::RecordT04> StoreProvider(const std::string& name, const std::string& detail = "Fleet",
                                                   const std::string& phone = "+49 30 1234") {
        auto record = std::make_shared<kelo::RecordT04>();
        record->Name = name;
        record->Detail8 = detail;
        record->Detail1 = phone;
        record->Detail3 = "Main Street 1";
        (void)Await(providers.AddAsync(record));
        return record;
    }
    std::shared_ptr<kelo::Vehicle> StoreVehicle(const std::string& name) {
        auto record = std::make_shared<kelo::Vehicle>();
        record->Name = name;
        (void)Await(vehicles.AddAsync(record));
        return record;
    }
    // Vehicle and provider are linked by their keys, so store both before calling this. The dates
    // cover the whole of 2024, from January 1 to December 31.
    std::shared_ptr<kelo::RecordT13> StorePeriod(const kelo::Vehicle& vehicle, const kelo::RecordT04& provider) {
        auto record = std::make_shared<kelo::RecordT13>();
        record->Date1 = platform::core::DateTime(2024, 1, 1);
        record->Date2 = platform::core::DateTime(2024, 12, 31);
        record->VehicleId = vehicle.Id;
        record->RecordT04Id = provider.Id;
        (void)Await(periods.AddAsync(record));
        return record;
    }
    std::vector<std::shared_ptr<kelo::RecordT04>> StoredProviders() { return Await(providers.GetAllAsync(false)); }
    std::vector<std::shared_ptr<kelo::RecordT13>> StoredPeriods() { return Await(periods.GetAllAsync(false)); }

    // Shows a page modally, as the lists present their editors.
    std::shared_ptr<platform::forms::ContentPage> ShowSheet() {
        auto page = std::make_shared<platform::forms::ContentPage>();
        (void)app->PushModalAsync(page);
        return page;
    }

    // Builds the exact text that the driver gives for a pending alert. Title T, message M and the
    // buttons OK and Cancel give: Alert "T" "M" [OK] [Cancel]. Comparing the whole text also
    // catches extra lines and a changed order.
    std::string Alert(const std::string& title, const std::string& message, const std::string& accept,
                      const std::string& cancel) const {
        return "Alert \"" + title + "\" \"" + message + "\" [" + accept + "] [" + cancel + "]";
    }

    // The fakes are declared above the facades so that they exist first and are destroyed last.
    FakeServices services;
    storetest::FakeCloudServices cloud;
    kelo::RecordT04Facade providers;
    kelo::VehicleFacade vehicles;
    kelo::RecordT13Facade periods;
};

} // namespace testsupport
