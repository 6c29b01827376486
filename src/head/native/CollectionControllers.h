#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "platform/forms/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
class RecordT16Model;
class ScheduledServiceModel;
class VehicleModel;
} // namespace kelo

namespace kelo::head {

// The one section a collection shows: a fresh identifier on every build, so
// no two sections are alike, and the items in the order of the records.
// Items are compared by identity: a rebuilt item never equals an earlier one.
template <class Item>
struct CollectionSection {
    explicit CollectionSection(std::vector<std::shared_ptr<Item>> items = {})
        : Identifier(platform::core::Guid::NewGuid().ToString()), Items(std::move(items)) {}
    std::string Identifier;
    std::vector<std::shared_ptr<Item>> Items;
};

// Turns a list of records into the one section of a collection. Build
// replaces Sections as a whole; a failure while reading the records passes
// to the caller and leaves Sections as it was.
template <class Item, class Record>
class CollectionController {
public:
    using Section = CollectionSection<Item>;

    explicit CollectionController(const std::vector<Record>& records = {}) { Build(records); }

    void Build(const std::vector<Record>& records) {
        std::vector<std::shared_ptr<Item>> items;
        items.reserve(records.size());
        for (const Record& record : records) items.push_back(std::make_shared<Item>(Item::From(record)));
        Sections = {std::make_shared<Section>(std::move(items))};
    }

    std::vector<std::shared_ptr<Section>> Sections;
};

// A record of two texts, an object value and two numbers, shown as a cover.
struct ContainerRecord {
    std::int32_t First = 0;
    platform::forms::Value Object;
    std::string FirstText;
    std::optional<std::string> SecondText;
    std::int32_t Second = 0;
};

struct ContainerCoverItem {
    std::int32_t ItemNumber = 0;
    platform::forms::Value ObjectValue;
    std::string Title;
    std::string Subtitle; // never null: a missing second text is empty
    bool Flag1 = false, Flag2 = false, Flag3 = false, Flag4 = false;
    std::int32_t Style = 0;
    static ContainerCoverItem From(const ContainerRecord& record);
};

// One entry of the filter sheet.
struct FilterRecord {
    std::int32_t Number = 0;
    std::string Text;
    std::int32_t Kind = 0;
};

struct FilterCoverItem {
    std::int32_t FilterNumber = 0;
    std::string Label;
    bool Flag = false;
    std::int32_t FilterKind = 0;
    static FilterCoverItem From(const FilterRecord& record);
};

struct ScheduledServiceCoverItem {
    platform::core::Guid Key;
    std::optional<std::string> Description, Detail5, ExtraText1, ExtraText2, VehicleText, ShopText, ExtraText3, ExtraText4,
        ExtraText5;
    platform::forms::Value ExtraObject1, ExtraObject2;
    platform::core::DateTime Date1, Date2;
    platform::core::Guid VehicleId, ShopId;
    bool Flag1 = false, ExtraFlag1 = false, RecordFlag = false, Flag4 = false, Flag5 = false, Flag6 = false, Flag7 = false;
    std::int32_t Number1 = 0;
    std::int32_t Number2 = 1;
    static ScheduledServiceCoverItem From(const std::shared_ptr<ScheduledServiceModel>& record);
};

// A media photo of the swipe page.
struct PhotoDetailItem {
    platform::core::Guid Key;
    std::optional<std::string> FirstFilePath, SecondFilePath, Name, Description;
    bool Flag1 = false, Flag2 = false, Flag3 = false;
    static PhotoDetailItem From(const std::shared_ptr<RecordT16Model>& record);
};

// A photo of the vehicle photos grid: its record's key and file. FlagA
// makes its cell load the thumbnail anew.
struct PhotoItem {
    platform::core::Guid PhotoId;
    std::string ImagePath;
    bool FlagA = false;
    bool FlagB = false;
    static PhotoItem From(const std::shared_ptr<RecordT16Model>& record);
};

// A vehicle card of the garage.
struct VehicleCoverItem {
    platform::core::Guid Key;
    platform::forms::Value ObjectValue;
    std::string Name;
    std::string Detail;
    std::optional<platform::core::Decimal> Amount;
    bool Flag1 = false, Flag2 = false;
    static VehicleCoverItem From(const std::shared_ptr<VehicleModel>& record);
};

// The vehicle card's detail: the vehicle's number as plain digits; empty without one.
std::string VehicleDetailText(std::optional<int> number);

using ContainerCollectionController = CollectionController<ContainerCoverItem, ContainerRecord>;
using FilterCollectionController = CollectionController<FilterCoverItem, FilterRecord>;
using ScheduledServiceCollectionController =
    CollectionController<ScheduledServiceCoverItem, std::shared_ptr<ScheduledServiceModel>>;
using PhotoCollectionController = CollectionController<PhotoItem, std::shared_ptr<RecordT16Model>>;
using PhotoDetailCollectionController = CollectionController<PhotoDetailItem, std::shared_ptr<RecordT16Model>>;
using VehicleCollectionController = CollectionController<VehicleCoverItem, std::shared_ptr<VehicleModel>>;

} // namespace kelo::head
