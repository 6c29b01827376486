// Bindings reach every property of every bindable model, item and record by
// its name: a bound view shows the value, and a notifying property's change
// refreshes it. Any binding that does not resolve fails the test.

#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/MainMenuItem.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/PlainRecords.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/data/models/VehiclePhotoModel.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/ui/NotifyingItemB.h"
#include "shared/ui/SmallRecords.h"

#include "platform/core/Log.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Controls.h"
#include "platform/forms/testing/StrictBindings.h"
#include "platform/forms/Image.h"
#include "platform/forms/MemberTable.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

using namespace kelo;
using namespace platform::core;
using platform::forms::Image;
using platform::forms::ImageSource;

namespace {

// Fails the running test on every binding the toolkit reports as unresolved
// (a missing member) or unshowable (a value its target cannot take).
class StrictBindings {
public:
    StrictBindings()
        : previous_(Log::SetSink([](LogLevel level, std::string_view text) {
              if (level >= LogLevel::Warning && text.starts_with("Binding:")) ADD_FAILURE() << text;
          })) {}
    ~StrictBindings() { Log::SetSink(std::move(previous_)); }
    StrictBindings(const StrictBindings&) = delete;
    StrictBindings& operator=(const StrictBindings&) = delete;

private:
    Log::Sink previous_;
};

// Two distinct values of each property type (n = 1 or 2).
template <class T>
T Sample(int n);
template <>
int Sample<int>(int n) { return 40 + n; }
template <>
bool Sample<bool>(int n) { return n == 1; }
template <>
std::optional<std::string> Sample<std::optional<std::string>>(int n) { return "text " + std::to_string(n); }
template <>
Guid Sample<Guid>(int n) { return Guid::Parse("6f1c2a9e-0d4b-4c8e-9a57-00000000000" + std::to_string(n)); }
template <>
std::optional<Guid> Sample<std::optional<Guid>>(int n) { return Sample<Guid>(n); }
template <>
std::optional<int> Sample<std::optional<int>>(int n) { return n; }
template <>
DateTime Sample<DateTime>(int n) { return DateTime(2026, 3, n, 8, 30, 0); }
template <>
Decimal Sample<Decimal>(int n) { return Decimal::Parse(n == 1 ? "12.5" : "13.75"); }
template <>
Color Sample<Color>(int n) { return Color(0.1 * n, 0.2, 0.3, 1.0); }
template <>
TimeSpan Sample<TimeSpan>(int n) { return TimeSpan::FromHours(n); }
template <>
ObjectRef Sample<ObjectRef>(int n) { return ImageSource::FromFile("picture" + std::to_string(n) + ".png"); }

// A view whose bindable property takes a T, bound to the member, and whether
// it shows a value.
template <class T>
struct BoundView {
    static auto Make(const std::string& name) {
        if constexpr (std::is_same_v<T, Color>) {
            auto view = std::make_shared<platform::forms::BoxView>();
            view->SetBinding(platform::forms::BoxView::ColorProperty, name);
            return view;
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
            auto view = std::make_shared<platform::forms::TimePicker>();
            view->SetBinding(platform::forms::TimePicker::TimeProperty, name);
            return view;
        } else if constexpr (std::is_same_v<T, ObjectRef>) {
            auto view = std::make_shared<Image>();
            view->SetBinding(Image::SourceProperty, name);
            return view;
        } else {
            auto view = std::make_shared<platform::forms::Label>();
            view->SetBinding(platform::forms::Label::TextProperty, name);
            return view;
        }
    }

    template <class View>
    static void ExpectShows(const View& view, const T& value) {
        if constexpr (std::is_same_v<T, Color>) {
            EXPECT_EQ(view.Color(), value);
        } else if constexpr (std::is_same_v<T, TimeSpan>) {
            EXPECT_EQ(view.Time(), value);
        } else if constexpr (std::is_same_v<T, ObjectRef>) {
            // The very source the model holds, not a copy or nothing.
            EXPECT_EQ(view.Source(), value.template As<std::shared_ptr<ImageSource>>());
            EXPECT_NE(view.Source(), nullptr);
        } else {
            EXPECT_EQ(view.Text(), platform::forms::Value(value).ToText().value_or(""));
        }
    }
};

// Binds a view to the member, checks that it shows the member's value, and
// that a change refreshes it at once when the member notifies, and else at
// the next change of every property (records without notification: never).
template <class Model, class T, class Set>
void CheckMember(const char* name, Set set, bool notifies) {
    SCOPED_TRACE(name);
    const T first = Sample<T>(1);
    const T second = Sample<T>(2);
    auto model = std::make_shared<Model>();
    std::invoke(set, *model, first);
    auto view = BoundView<T>::Make(name);
    view->SetBindingContext(platform::forms::Value(model));
    BoundView<T>::ExpectShows(*view, first);

    std::invoke(set, *model, second);
    BoundView<T>::ExpectShows(*view, notifies ? second : first);
    if constexpr (std::is_base_of_v<ObservableBase, Model>) {
        if (!notifies) {
            model->RaisePropertyChanged("");
            BoundView<T>::ExpectShows(*view, second);
        }
    }
}

#define PLAIN_CASE(Type, Name) CheckMember<Model, Type>(#Name, &Model::Set##Name, false);
#define NOTIFYING_CASE(Type, Name) CheckMember<Model, Type>(#Name, &Model::Set##Name, true);
#define FIELD_CASE(Type, Name) \
    CheckMember<Model, Type>(#Name, [](Model& m, Type v) { m.Name = std::move(v); }, false);

#define PROPERTY_CASES(Class, List)        \
    {                                      \
        using Model = Class;               \
        SCOPED_TRACE(#Class);              \
        List(PLAIN_CASE, NOTIFYING_CASE)   \
    }
#define FIELD_CASES(Class, List)           \
    {                                      \
        using Model = Class;               \
        SCOPED_TRACE(#Class);              \
        List(FIELD_CASE, NOTIFYING_CASE)   \
    }

TEST(ModelBindingTest, EveryMemberIsReachedByItsNameAndRefreshedByItsChange) {
    const StrictBindings strict;
    PROPERTY_CASES(ExpenseModel, KELO_EXPENSE_MODEL_PROPERTIES)
    PROPERTY_CASES(MaintenanceModel, KELO_MAINTENANCE_MODEL_PROPERTIES)
    PROPERTY_CASES(SupportingDocumentModel, KELO_SUPPORTING_DOCUMENT_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT16Model, KELO_RECORD_T16_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT11Model, KELO_RECORD_T11_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT04Model, KELO_RECORD_T04_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT03Model, KELO_RECORD_T03_MODEL_PROPERTIES)
    PROPERTY_CASES(VehicleModel, KELO_VEHICLE_MODEL_PROPERTIES)
    PROPERTY_CASES(ScheduledServiceModel, KELO_SCHEDULED_SERVICE_MODEL_PROPERTIES)
    PROPERTY_CASES(ShopModel, KELO_SHOP_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT13Model, KELO_RECORD_T13_MODEL_PROPERTIES)
    PROPERTY_CASES(ThemeModel, KELO_THEME_MODEL_PROPERTIES)
    PROPERTY_CASES(VehiclePhotoModel, KELO_VEHICLE_PHOTO_MODEL_PROPERTIES)
    PROPERTY_CASES(RecordT01Model, KELO_RECORD_T01_MODEL_PROPERTIES)
    PROPERTY_CASES(MainMenuItem, KELO_MAIN_MENU_ITEM_PROPERTIES)
    PROPERTY_CASES(ListRowItem, KELO_LIST_ROW_ITEM_PROPERTIES)
    PROPERTY_CASES(NotifyingItemA, KELO_NOTIFYING_ITEM_A_PROPERTIES)
    PROPERTY_CASES(NotifyingItemB, KELO_NOTIFYING_ITEM_B_PROPERTIES)
    FIELD_CASES(IntegerHolder, KELO_INTEGER_HOLDER_FIELDS)
    FIELD_CASES(ExpenseKindOption, KELO_EXPENSE_KIND_OPTION_FIELDS)
    FIELD_CASES(KindRecordModel, KELO_KIND_RECORD_MODEL_FIELDS)
    FIELD_CASES(TextNumberPairA, KELO_TEXT_NUMBER_PAIR_FIELDS)
    FIELD_CASES(TextNumberPairB, KELO_TEXT_NUMBER_PAIR_FIELDS)
    FIELD_CASES(NumberTextPair, KELO_NUMBER_TEXT_PAIR_FIELDS)
    FIELD_CASES(DatePreset, KELO_DATE_PRESET_FIELDS)
    FIELD_CASES(FlagRecord, KELO_FLAG_RECORD_FIELDS)
    FIELD_CASES(SmallRecord01, KELO_SMALL_RECORD_01_FIELDS)
    FIELD_CASES(SmallRecord02, KELO_SMALL_RECORD_02_FIELDS)
    FIELD_CASES(SmallRecord03, KELO_SMALL_RECORD_03_FIELDS)
    FIELD_CASES(SmallRecord04, KELO_SMALL_RECORD_04_FIELDS)
    FIELD_CASES(SmallRecord05, KELO_SMALL_RECORD_05_FIELDS)
    FIELD_CASES(SmallRecord06, KELO_SMALL_RECORD_06_FIELDS)
    FIELD_CASES(SmallRecord07, KELO_SMALL_RECORD_07_FIELDS)
    FIELD_CASES(SmallRecord08, KELO_SMALL_RECORD_08_FIELDS)
    FIELD_CASES(SmallRecord09, KELO_SMALL_RECORD_09_FIELDS)
}

TEST(ModelBindingTest, AnUnknownOrMisspeltMemberFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            // This test's own check, in place of the program-wide one.
            const platform::forms::LenientBindings lenient;
            const StrictBindings strict;
            auto label = std::make_shared<platform::forms::Label>();
            label->SetBinding(platform::forms::Label::TextProperty, "Descripton");
            label->SetBindingContext(platform::forms::Value(std::make_shared<ExpenseModel>()));
        },
        "no bindable property 'Descripton'");
}

TEST(ModelBindingTest, TwoWayBindingsWriteThroughTheSetterAndItsNotification) {
    const StrictBindings strict;
    auto model = std::make_shared<ExpenseModel>();
    auto description = std::make_shared<platform::forms::Entry>();
    description->SetBinding(platform::forms::Entry::TextProperty, "Description");
    auto amount = std::make_shared<platform::forms::Entry>();
    amount->SetBinding(platform::forms::Entry::TextProperty, "Amount");
    auto mirror = std::make_shared<platform::forms::Label>();
    mirror->SetBinding(platform::forms::Label::TextProperty, "Description");
    for (const auto& view : {description, amount}) view->SetBindingContext(platform::forms::Value(model));
    mirror->SetBindingContext(platform::forms::Value(model));

    description->SetText("Tyres");
    amount->SetText("120.50");
    EXPECT_EQ(model->Description(), std::optional<std::string>("Tyres"));
    EXPECT_EQ(model->Amount(), Decimal::Parse("120.50"));
    EXPECT_EQ(mirror->Text(), "Tyres");
}

} // namespace
