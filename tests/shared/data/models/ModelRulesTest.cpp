#include "shared/app/AppResources.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/data/models/VehiclePhotoModel.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "shared/data/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace kelo;
using namespace platform::core;
using modeltest::ChangeRecorder;

namespace {

using Text = std::optional<std::string>;

// The local time is 2026-05-10 15:30 (offset zero); the texts are the neutral
// ones unless a test switches the culture. Both are restored afterwards.
class ModelRulesTest : public ::testing::Test {
protected:
    void SetUp() override { AppResources::SetCulture(CultureInfo::InvariantCulture()); }
    void TearDown() override { AppResources::SetCulture(savedCulture); }

    static const DateTime Today;
    std::optional<CultureInfo> savedCulture = AppResources::Culture();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime(2026, 5, 10, 15, 30, 0), TimeSpan::Zero());
    Clock::Override clockOverride{clock};
};

const DateTime ModelRulesTest::Today(2026, 5, 10);

// The error texts currently filed under a key, or nothing when the key is absent.
std::optional<std::vector<std::string>> MessagesOf(const ValidatableModelBase& model, std::string_view key) {
    const auto* list = model.Errors().Find(key);
    if (!list) return std::nullopt;
    std::vector<std::string> messages;
    for (const auto& error : *list) messages.push_back(error->Message());
    return messages;
}

std::vector<std::string> Keys(const ValidatableModelBase& model) {
    std::vector<std::string> keys;
    for (const auto& [key, list] : model.Errors()) keys.push_back(key);
    return keys;
}

std::vector<std::string> FailingKeys(const ValidatableModelBase& model) {
    std::vector<std::string> keys;
    for (const auto& [key, list] : model.Errors())
        if (!list.empty()) keys.push_back(key);
    return keys;
}

// One rule of one model: the error key, how to break and mend the value, and
// the resource text of its message.
struct RuleCase {
    std::string label;
    std::string key;
    std::function<std::unique_ptr<ValidatableModelBase>()> make;
    std::function<void(ValidatableModelBase&)> breakValue;
    std::function<void(ValidatableModelBase&)> mendValue;
    std::string (*message)();
};

template <class M, class T>
RuleCase Rule(std::string label, std::string key, void (M::*set)(T), std::type_identity_t<std::remove_cvref_t<T>> bad,
              std::type_identity_t<std::remove_cvref_t<T>> good, std::string (*message)()) {
    return {std::move(label),
            std::move(key),
            [] { return std::make_unique<M>(); },
            [=](ValidatableModelBase& model) { (static_cast<M&>(model).*set)(bad); },
            [=](ValidatableModelBase& model) { (static_cast<M&>(model).*set)(good); },
            message};
}

#define RULE(Model, Prop, bad, good, Message) \
    Rule(#Model "." #Prop, #Prop, &Model::Set##Prop, bad, good, &AppResources::Message)

TEST_F(ModelRulesTest, EachRuleFilesItsLocalisedMessageUnderItsKey) {
    const DateTime tomorrow = Today.AddDays(1);
    const DateTime lateToday = tomorrow.AddTicks(-1);
    const DateTime start(2026, 6, 1, 8, 0, 0);
    const auto period = [start](DateTime end) {
        return [start, end](ValidatableModelBase& model) {
            auto& m = static_cast<RecordT13Model&>(model);
            m.SetDate1(start);
            m.SetDate2(end);
        };
    };
    const Text null;
    const std::vector<RuleCase> cases = {
        RULE(ExpenseModel, Description, null, " ", RuleMessage06),
        RULE(ExpenseModel, Date, tomorrow, lateToday, RuleMessage07),
        RULE(MaintenanceModel, Name, "", " ", RuleMessage10),
        RULE(MaintenanceModel, VehicleText, null, "Car", RuleMessage01),
        RULE(MaintenanceModel, ShopText, "", "Shop", RuleMessage11),
        RULE(SupportingDocumentModel, Name, null, "Invoice", RuleMessage03),
        RULE(SupportingDocumentModel, Detail6, "", "x", RuleMessage04),
        RULE(RecordT11Model, VehicleText, null, "Car", RuleMessage01),
        RULE(RecordT11Model, Amount1, Decimal::Parse("0.00"), Decimal::Parse("0.01"), RuleMessage12),
        RULE(RecordT11Model, Amount1, Decimal(-3), Decimal(3), RuleMessage12),
        RULE(RecordT11Model, Date, tomorrow, lateToday, RuleMessage02),
        RULE(RecordT04Model, Name, null, "n", RuleMessage03),
        RULE(RecordT04Model, Detail1, "", "d", RuleMessage05),
        RULE(RecordT04Model, Detail8, null, "d", RuleMessage08),
        RULE(RecordT04Model, Detail3, null, " ", RuleMessage09),
        RULE(RecordT03Model, Name, "", "n", RuleMessage03),
        RULE(RecordT03Model, Detail1, null, "d", RuleMessage05),
        RULE(VehicleModel, Name, null, "Car", RuleMessage03),
        RULE(VehicleModel, Text1, "", "t", RuleMessage19),
        RULE(VehicleModel, Detail9, null, "d", RuleMessage20),
        RULE(VehicleModel, Number1, std::nullopt, 1, RuleMessage21),
        RULE(VehicleModel, Number1, 0, 1, RuleMessage21),
        RULE(VehicleModel, Number1, -2, 1, RuleMessage21),
        RULE(ScheduledServiceModel, Detail5, null, "Oil", RuleMessage13),
        RULE(ScheduledServiceModel, VehicleText, "", "Car", RuleMessage01),
        RULE(ScheduledServiceModel, ShopText, null, "Shop", RuleMessage11),
        RULE(ScheduledServiceModel, ExtraText3, null, "x", RuleMessage14),
        RULE(ShopModel, Name, null, "n", RuleMessage03),
        RULE(ShopModel, Detail1, null, "d", RuleMessage05),
        RULE(ShopModel, Detail3, "", "d", RuleMessage09),
        RULE(ShopModel, Text1, null, "t", RuleMessage15),
        RULE(ShopModel, Text2, null, "t", RuleMessage16),
        RULE(ShopModel, Text4, null, "t", RuleMessage17),
        RULE(RecordT13Model, VehicleText, null, "Car", RuleMessage01),
        RULE(RecordT13Model, ExtraText3, "", "x", RuleMessage18),
        {"RecordT13Model.DateRange equal", "DateRange", [] { return std::make_unique<RecordT13Model>(); },
         period(start), period(start.AddTicks(1)), &AppResources::RuleMessage07},
        {"RecordT13Model.DateRange reversed", "DateRange", [] { return std::make_unique<RecordT13Model>(); },
         period(start.AddDays(-1)), period(start.AddDays(2)), &AppResources::RuleMessage07},
    };
    const CultureInfo german = CultureInfo::GetCultureInfo("de");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AppResources::SetCulture(CultureInfo::InvariantCulture());
        const auto model = c.make();

        c.breakValue(*model);
        {
            ChangeRecorder recorder(*model);
            model->Validate();
            // Validating raises only the every-property change.
            EXPECT_EQ(recorder.names, std::vector<std::string>{""});
        }
        model->Validate(); // a second run files no second entry
        EXPECT_EQ(MessagesOf(*model, c.key), std::vector<std::string>{c.message()});
        EXPECT_TRUE(model->HasErrors(c.key));

        c.mendValue(*model);
        model->Validate();
        EXPECT_EQ(MessagesOf(*model, c.key), std::vector<std::string>{}) << "the key stays with an empty list";
        EXPECT_FALSE(model->HasErrors(c.key));

        // The message is read when Validate runs, so it follows the language.
        AppResources::SetCulture(german);
        c.breakValue(*model);
        model->Validate();
        EXPECT_EQ(MessagesOf(*model, c.key), std::vector<std::string>{c.message()});
        c.mendValue(*model);
        model->Validate();
        EXPECT_EQ(MessagesOf(*model, c.key), std::vector<std::string>{});
    }
}

TEST_F(ModelRulesTest, TheGermanMessagesDifferFromTheNeutralOnes) {
    // Guards the test above: it proves nothing about the language if the texts
    // were the same.
    const std::string neutral = AppResources::RuleMessage06();
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    EXPECT_NE(AppResources::RuleMessage06(), neutral);
    EXPECT_FALSE(AppResources::RuleMessage06().empty());
}

// A new model: the error lists its constructor prepares, and the keys whose
// rules fail on its initial values, in the dictionary's order.
struct NewModelCase {
    std::string label;
    std::function<std::unique_ptr<ValidatableModelBase>()> make;
    std::vector<std::string> prepared;
    std::vector<std::string> failing;
};

template <class M>
NewModelCase NewModel(std::string label, std::vector<std::string> prepared, std::vector<std::string> failing) {
    return {std::move(label), [] { return std::make_unique<M>(); }, std::move(prepared), std::move(failing)};
}

TEST_F(ModelRulesTest, NewModelsPrepareTheirListsAndFailOnlyTheirOpenRules) {
    const std::vector<NewModelCase> cases = {
        // Dated "now" at 15:30, a new expense passes its date rule.
        NewModel<ExpenseModel>("ExpenseModel", {"Amount", "Description"}, {"Description"}),
        NewModel<MaintenanceModel>("MaintenanceModel",
                                   {"Name", "Description", "Text1", "MaintenanceKey4", "Cost", "Date1", "Date2",
                                    "VehicleId", "ShopId"},
                                   {"Name", "VehicleText", "ShopText"}),
        NewModel<SupportingDocumentModel>("SupportingDocumentModel", {}, {"Name", "Detail6"}),
        NewModel<RecordT16Model>("RecordT16Model", {"Name"}, {}),
        NewModel<RecordT11Model>("RecordT11Model", {"Amount1", "Description", "Amount2", "Amount3", "Date"},
                                 {"Amount1", "VehicleText"}),
        NewModel<RecordT04Model>("RecordT04Model",
                                 {"Name", "Detail8", "Detail1", "Detail9", "Detail4", "Detail3", "Detail2"},
                                 {"Name", "Detail8", "Detail1", "Detail3"}),
        NewModel<RecordT03Model>("RecordT03Model", {"Name", "Detail1", "Detail2"}, {"Name", "Detail1"}),
        NewModel<VehicleModel>("VehicleModel",
                               {"Name", "Text1", "Detail9", "Number1", "Number2", "Text2", "Text7", "Text8", "Detail2"},
                               {"Name", "Text1", "Detail9", "Number1"}),
        NewModel<ScheduledServiceModel>(
            "ScheduledServiceModel", {"Detail5", "Description", "VehicleText", "ExtraText3", "Date1", "VehicleId", "ShopId"},
            {"Detail5", "VehicleText", "ExtraText3", "ShopText"}),
        NewModel<ShopModel>("ShopModel",
                            {"Name", "Detail4", "Detail3", "Text1", "Text2", "Text3", "Text4", "Detail1", "Text5",
                             "Detail2"},
                            {"Name", "Detail3", "Text1", "Text2", "Text4", "Detail1"}),
        // The clock stands still, so both dates are one instant and the period fails.
        NewModel<RecordT13Model>("RecordT13Model",
                                 {"Name", "Detail8", "Detail1", "Detail9", "Detail4", "Detail3", "Detail2"},
                                 {"VehicleText", "ExtraText3", "DateRange"}),
        NewModel<VehiclePhotoModel>("VehiclePhotoModel", {}, {}),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto model = c.make();
        EXPECT_EQ(Keys(*model), c.prepared);
        EXPECT_TRUE(FailingKeys(*model).empty());

        model->Validate();
        EXPECT_EQ(FailingKeys(*model), c.failing);
        // Keys of failing rules that had no prepared list follow the prepared ones.
        auto expectedKeys = c.prepared;
        for (const auto& key : c.failing)
            if (std::find(expectedKeys.begin(), expectedKeys.end(), key) == expectedKeys.end())
                expectedKeys.push_back(key);
        EXPECT_EQ(Keys(*model), expectedKeys);

        std::vector<std::optional<std::vector<std::string>>> before;
        for (const auto& key : expectedKeys) before.push_back(MessagesOf(*model, key));
        model->Validate();
        for (std::size_t i = 0; i < expectedKeys.size(); ++i)
            EXPECT_EQ(MessagesOf(*model, expectedKeys[i]), before[i]) << expectedKeys[i];
    }
}

TEST_F(ModelRulesTest, AFilledModelValidatesClean) {
    ExpenseModel expense;
    expense.SetDescription("Fuel");
    expense.Validate();
    EXPECT_TRUE(FailingKeys(expense).empty());
    EXPECT_FALSE(expense.HasErrors());

    RecordT13Model period;
    period.SetVehicleText("Car");
    period.SetExtraText3("x");
    period.SetDate2(period.Date1().AddDays(3));
    period.Validate();
    EXPECT_TRUE(FailingKeys(period).empty());
}

// Reads that step the clock by one second each.
class SteppingClock final : public IClock {
public:
    DateTime UtcNow() const override {
        now_ = now_.AddSeconds(1);
        return now_;
    }
    DateTime Now() const override { return DateTime::SpecifyKind(UtcNow(), DateTimeKind::Local); }

private:
    mutable DateTime now_{2026, 5, 10, 9, 0, 0, DateTimeKind::Utc};
};

TEST_F(ModelRulesTest, ConstructorsReadTheClockForTheirDates) {
    {
        const DateTime now = Clock::Now();
        EXPECT_EQ(ExpenseModel().Date(), now);
        EXPECT_EQ(RecordT11Model().Date(), now);
        EXPECT_EQ(VehicleModel().Date1(), now);
        ScheduledServiceModel service;
        EXPECT_EQ(service.Date1(), now);
        EXPECT_EQ(service.Text1(), now.TimeOfDay());
    }
    // Two dates are two readings, the first one first.
    Clock::Override stepping(std::make_shared<SteppingClock>());
    MaintenanceModel maintenance;
    EXPECT_EQ(maintenance.Date2() - maintenance.Date1(), TimeSpan::FromSeconds(1));
    RecordT13Model period;
    EXPECT_EQ(period.Date2() - period.Date1(), TimeSpan::FromSeconds(1));
    ScheduledServiceModel service;
    EXPECT_EQ(service.Text1() - service.Date1().TimeOfDay(), TimeSpan::FromSeconds(1));
}

} // namespace
