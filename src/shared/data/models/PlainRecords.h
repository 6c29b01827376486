#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"

#include <optional>
#include <string>

namespace kelo {

// Small plain records that other code fills and reads: no notification, no
// rules, every field empty, zero or false until set.

#define KELO_EXPENSE_KIND_OPTION_FIELDS(FIELD, NOTIFYING) \
    FIELD(std::optional<std::string>, OptionText)         \
    FIELD(int, OptionKind)

// One choice of expense kind: its localised name and the code an Expense
// stores in Kind.
struct ExpenseKindOption {
    KELO_FIELDS(ExpenseKindOption, KELO_EXPENSE_KIND_OPTION_FIELDS)
};

#define KELO_KIND_RECORD_MODEL_FIELDS(FIELD, NOTIFYING) \
    FIELD(platform::core::Guid, Id)                     \
    FIELD(int, KindCode)                                \
    FIELD(int, Value)                                   \
    FIELD(int, ChangeKind)                              \
    FIELD(std::optional<std::string>, ChangeStamp)      \
    FIELD(bool, RecordFlag)

// The copy of one KindRecord row that travels to and from the cloud.
// ChangeKind is 0 after an add and 1 after an update.
struct KindRecordModel {
    KELO_FIELDS(KindRecordModel, KELO_KIND_RECORD_MODEL_FIELDS)
};

// Three text-and-number pairs of the same shape; the code that uses them
// decides which serves what (log entries and their level, counts of
// dependent records, numbered entries, ...).
#define KELO_TEXT_NUMBER_PAIR_FIELDS(FIELD, NOTIFYING) \
    FIELD(std::optional<std::string>, PairText)        \
    FIELD(int, PairNumber)

struct TextNumberPairA {
    KELO_FIELDS(TextNumberPairA, KELO_TEXT_NUMBER_PAIR_FIELDS)
};

struct TextNumberPairB {
    KELO_FIELDS(TextNumberPairB, KELO_TEXT_NUMBER_PAIR_FIELDS)
};

#define KELO_NUMBER_TEXT_PAIR_FIELDS(FIELD, NOTIFYING) \
    FIELD(int, PairNumber)                             \
    FIELD(std::optional<std::string>, PairText)

struct NumberTextPair {
    KELO_FIELDS(NumberTextPair, KELO_NUMBER_TEXT_PAIR_FIELDS)
};

#define KELO_DATE_PRESET_FIELDS(FIELD, NOTIFYING) \
    FIELD(platform::core::DateTime, PresetDate)   \
    FIELD(bool, PresetFlag)                       \
    FIELD(int, PresetNumber)

// One preset of a date choice: its date, a flag and its number.
struct DatePreset {
    KELO_FIELDS(DatePreset, KELO_DATE_PRESET_FIELDS)
};

} // namespace kelo
