/*
 * Defines the rows that the record sets of AppDbContext read and write, as structs with public
 * fields and no logic of their own. Rows refer to one another twice over: by a Guid key held as a
 * column, and by a shared pointer or a Many collection that leads to the row itself. The structs
 * do not keep the two in step. The specialisations at the end give the mapping layer a name and a
 * column description for each struct.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "platform/orm/Model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the seventeen tables: plain data, one member per column in
// the record's declaration order, then the navigations. A new record holds the
// empty key, null texts and optional values, false, zero and the minimum
// date-time; navigations stay null until a query includes them (a loaded
// collection without rows is empty, not null).
namespace kelo {

using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::Guid;
using Text = std::optional<std::string>;

// A text that is set and not empty.
inline bool HasText(const Text& text) { return text && !text->empty(); }
// Holds pointers, so T may still be incomplete where a record declares the collection, as
// SupportingDocument is inside Maintenance. Test the optional before iterating.
template <class T>
using Many = std::optional<std::vector<std::shared_ptr<T>>>;

// The records refer to each other in circles, Expense to Maintenance and back for one, so no order
// of definitions would do without these declarations.
struct Expense;
struct Maintenance;
struct RecordT04;
struct RecordT11;
struct RecordT16;
struct ScheduledService;
struct Shop;
struct SupportingDocument;
struct Vehicle;
struct VehiclePhoto;

struct RecordT01 {
    Guid Id;
    Text Detail5;
    Text Text1;
    bool Flag1 = false;
    bool Flag2 = false;
    DateTime Date1;
    int Number1 = 0;
    // Null in a new record, and ReadChangeStamp throws on null, so set it before anything reads
    // the stamp.
    Text ChangeStamp;
    bool RecordFlag = false;
};

struct Theme {
    Guid Id;
    Text Name;
    Text Text1;
    Text Text2;
    Text Text3;
    bool Flag1 = false;
    bool Flag2 = false;
    Text ChangeStamp;
};

struct RecordT03 {
    Guid Id;
    Text Name;
    Text Detail1;
    Text Detail2;
    Text ChangeStamp;
    bool RecordFlag = false;
};

struct Expense {
    Guid Id;
    Decimal Amount;
    Text Description;
    DateTime Date;
    int Kind = 0;
    Guid VehicleId;
    bool Flag1 = false;
    Text ChangeStamp;
    bool RecordFlag = false;

    // The type is qualified because the member takes the same name, which would otherwise change
    // its meaning inside the struct.
    std::shared_ptr<kelo::Vehicle> Vehicle;
    // Expense has no key column for this link; the key of the pair is ExpenseId in Maintenance.
    std::shared_ptr<kelo::Maintenance> Maintenance;
};

struct RecordT04 {
    Guid Id;
    Text Name;
    Text Detail8;
    Text Detail1;
    Text Detail4;
    Text Detail3;
    Text Detail2;
    Text ChangeStamp;
    bool RecordFlag = false;
};

struct Maintenance {
    Guid Id;
    Text Name;
    Text Description;
    Text Text1;
    DateTime Date1;
    DateTime Date2;
    bool Flag1 = false;
    Guid VehicleId;
    // A plain Guid cannot be null: until it is set it holds the empty key, here and in the other
    // keys of this type.
    Guid ShopId;
    Guid ExpenseId;
    Text ChangeStamp;
    bool RecordFlag = false;

    std::shared_ptr<kelo::Vehicle> Vehicle;
    std::shared_ptr<kelo::Shop> Shop;
    std::shared_ptr<kelo::Expense> Expense;
    Many<SupportingDocument> Documents;
};

struct RecordT16 {
    Guid Id;
    Text Name;
    Text Description;
    Text Detail6;
    Text Detail7;
    int Number1 = 0;
    Text Text1;
    Text Text2;
    Guid VehicleId;
    bool Flag1 = false;
    bool Flag2 = false;
    // A date-time here, not text: CurrentChangeDate supplies such a stamp, and ReadChangeStamp
    // does not take it. Unset, it is the minimum date-time, so it compares as older than a real
    // change.
    DateTime ChangeStamp;
    DateTime Date1;
    bool Flag3 = false;
    int Number2 = 0;

    std::shared_ptr<kelo::Vehicle> Vehicle;
};

struct RecordT11 {
    Guid Id;
    Decimal Amount1;
    Text Description;
    Decimal Amount2;
    Decimal Amount3;
    bool Flag1 = false;
    DateTime Date;
    Guid VehicleId;
    Text ChangeStamp;
    bool RecordFlag = false;

    std::shared_ptr<kelo::Vehicle> Vehicle;
};

struct KindRecord {
    Guid Id;
    int KindCode = 0;
    int Value = 0;
    Text ChangeStamp;
    bool RecordFlag = false;
};

struct RecordT06 {
    Guid Id;
    Text Name;
    Text Text1;
    Text Text2;
    Text Text3;
    int Number1 = 0;
    // This record has no ChangeStamp, so code that handles stamps generically cannot take it.
    bool Flag1 = false;
};

struct ScheduledService {
    Guid Id;
    Text Detail5;
    Text Description;
    DateTime Date1;
    Text Text1;
    int Number1 = 0;
    Guid VehicleId;
    Guid ShopId;
    bool Flag1 = false;
    Text ChangeStamp;
    bool RecordFlag = false;

    std::shared_ptr<kelo::Vehicle> Vehicle;
    std::shared_ptr<kelo::Shop> Shop;
};

struct Shop {
    Guid Id;
    Text Name;
    Text Detail4;
    Text Detail3;
    Text Text1;
    Text Text2;
    Text Text3;
    Text Text4;
    Text Detail1;
    Text Text5;
    bool Flag1 = false;
    Text ChangeStamp;
    bool RecordFlag = false;

    // ScheduledService also carries a ShopId, but Shop has no collection for it; those rows are
    // reached from their own set.
    Many<kelo::Maintenance> Maintenance;
};

struct SupportingDocument {
    Guid Id;
    Text Name;
    Text Text1;
    Text Detail6;
    Text Detail7;
    // Optional, unlike the other record's VehicleId keys: null means no maintenance is named,
    // which differs from a set but empty key.
    std::optional<Guid> MaintenanceId;
    DateTime Date;
    DateTime ChangeStamp;

    std::shared_ptr<kelo::Maintenance> Maintenance;
};

struct RecordT08 {
    Guid Id;
    Text Text1;
    int Number1 = 0;
    DateTime Date1;
    int Number2 = 0;
    int Number3 = 0;
    Text Text2;
    Guid Guid1;
    Text ChangeStamp;
};

struct Vehicle {
    Guid Id;
    Text Name;
    Text Text1;
    Text Detail9;
    int Number1 = 0;
    int Number2 = 0;
    Text Text2;
    Text Text3;
    Text Text4;
    Text Text5;
    Text Text6;
    Text Text7;
    Text Text8;
    bool Flag1 = false;
    DateTime Date1;
    // Declared here, but the last column of the table: a later schema step appended it.
    std::optional<Guid> Guid1;
    Text ChangeStamp;
    bool RecordFlag = false;

    // Each collection here holds a record type that carries a VehicleId and a Vehicle pointer
    // back. RecordT13 has both as well but no collection on this side.
    Many<kelo::Expense> Expense;
    Many<kelo::Maintenance> Maintenance;
    Many<kelo::RecordT11> RecordT11;
    Many<kelo::RecordT16> RecordT16;
    Many<kelo::ScheduledService> ScheduledService;
    Many<kelo::VehiclePhoto> VehiclePhoto;
};

struct VehiclePhoto {
    Guid Id;
    Text Text1;
    // Null and an empty vector are different values. Copying the record copies these bytes too,
    // whereas the navigation below copies just a pointer.
    std::optional<std::vector<std::uint8_t>> Data1;
    bool Flag1 = false;
    Guid VehicleId;
    Text ChangeStamp;
    bool RecordFlag = false;

    std::shared_ptr<kelo::Vehicle> Vehicle;
};

struct RecordT13 {
    Guid Id;
    DateTime Date1;
    DateTime Date2;
    Guid RecordT04Id;
    Guid VehicleId;
    Text ChangeStamp;
    bool RecordFlag = false;

    // These links run one way: neither RecordT04 nor Vehicle has a collection of RecordT13.
    std::shared_ptr<kelo::RecordT04> RecordT04;
    std::shared_ptr<kelo::Vehicle> Vehicle;
};

} // namespace kelo

// The description of each table (in EntityTables.cpp).
#define KELO_DECLARE_TABLE(Record)                                                   \
    template <>                                                                      \
    struct platform::orm::Table<kelo::Record> {                                      \
        static constexpr std::string_view Name = #Record;                            \
        static const platform::orm::TableDef<kelo::Record>& Def();                   \
    };
// Name is the struct's own name as text, so the line for Shop gives "Shop", and renaming a struct
// changes it. A new record needs a line here and in both template lists of AppDbContext. The
// specialisations must come before any use of Table for these records.
KELO_DECLARE_TABLE(RecordT01)
KELO_DECLARE_TABLE(Theme)
KELO_DECLARE_TABLE(RecordT03)
KELO_DECLARE_TABLE(Expense)
KELO_DECLARE_TABLE(RecordT04)
KELO_DECLARE_TABLE(Maintenance)
KELO_DECLARE_TABLE(RecordT16)
KELO_DECLARE_TABLE(RecordT11)
KELO_DECLARE_TABLE(KindRecord)
KELO_DECLARE_TABLE(RecordT06)
KELO_DECLARE_TABLE(ScheduledService)
KELO_DECLARE_TABLE(Shop)
KELO_DECLARE_TABLE(SupportingDocument)
KELO_DECLARE_TABLE(RecordT08)
KELO_DECLARE_TABLE(Vehicle)
KELO_DECLARE_TABLE(VehiclePhoto)
KELO_DECLARE_TABLE(RecordT13)
#undef KELO_DECLARE_TABLE
