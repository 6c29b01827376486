#pragma once

#include "platform/async/Progress.h"
#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

// Plain data carriers of the views: fields only, empty, zero or false until
// set, no validation and no notification (but Colour of SmallRecord02). The
// 16-byte keys are record identifiers.

#define KELO_FLAG_RECORD_FIELDS(FIELD, NOTIFYING) \
    FIELD(bool, IsFlagged)                        \
    FIELD(ObjectRef, Payload)

struct FlagRecord {
    KELO_FIELDS(FlagRecord, KELO_FLAG_RECORD_FIELDS)
};

#define KELO_SMALL_RECORD_01_FIELDS(FIELD, NOTIFYING) \
    FIELD(ObjectRef, Item)                            \
    FIELD(int, Number)

struct SmallRecord01 {
    KELO_FIELDS(SmallRecord01, KELO_SMALL_RECORD_01_FIELDS)
};

#define KELO_SMALL_RECORD_02_FIELDS(FIELD, NOTIFYING) \
    FIELD(ObjectRef, Item)                            \
    FIELD(int, Number)                                \
    NOTIFYING(platform::core::Color, Colour)

// Notifies the changes of Colour, so that a bound view recolours itself.
class SmallRecord02 : public ObservableBase {
public:
    KELO_FIELDS(SmallRecord02, KELO_SMALL_RECORD_02_FIELDS)
};

#define KELO_SMALL_RECORD_03_FIELDS(FIELD, NOTIFYING) \
    FIELD(platform::core::Guid, Key)                  \
    FIELD(std::optional<std::string>, TextA)          \
    FIELD(std::optional<std::string>, TextB)          \
    FIELD(platform::core::DateTime, Stamp)            \
    FIELD(std::optional<std::string>, TextC)          \
    FIELD(int, NumberA)                               \
    FIELD(int, NumberB)

struct SmallRecord03 {
    KELO_FIELDS(SmallRecord03, KELO_SMALL_RECORD_03_FIELDS)
};

#define KELO_SMALL_RECORD_04_FIELDS(FIELD, NOTIFYING) \
    FIELD(platform::core::Guid, Key)                  \
    FIELD(std::optional<std::string>, TextA)          \
    FIELD(bool, IsSet)                                \
    FIELD(std::optional<std::string>, TextB)          \
    FIELD(int, Number)

struct SmallRecord04 {
    KELO_FIELDS(SmallRecord04, KELO_SMALL_RECORD_04_FIELDS)
};

#define KELO_SMALL_RECORD_05_FIELDS(FIELD, NOTIFYING) \
    FIELD(platform::core::Guid, Key)                  \
    FIELD(int, Number)

struct SmallRecord05 {
    KELO_FIELDS(SmallRecord05, KELO_SMALL_RECORD_05_FIELDS)
};

#define KELO_SMALL_RECORD_06_FIELDS(FIELD, NOTIFYING) \
    FIELD(ObjectRef, First)                           \
    FIELD(ObjectRef, Second)

struct SmallRecord06 {
    KELO_FIELDS(SmallRecord06, KELO_SMALL_RECORD_06_FIELDS)
};

#define KELO_SMALL_RECORD_07_FIELDS(FIELD, NOTIFYING) \
    FIELD(ObjectRef, Item)                            \
    FIELD(int, Number)

struct SmallRecord07 {
    KELO_FIELDS(SmallRecord07, KELO_SMALL_RECORD_07_FIELDS)
};

#define KELO_SMALL_RECORD_08_FIELDS(FIELD, NOTIFYING) \
    FIELD(int, NumberA)                               \
    FIELD(std::optional<std::string>, TextA)          \
    FIELD(int, NumberB)                               \
    FIELD(std::optional<std::string>, TextB)          \
    FIELD(std::optional<std::string>, TextC)

struct SmallRecord08 {
    KELO_FIELDS(SmallRecord08, KELO_SMALL_RECORD_08_FIELDS)
};

#define KELO_SMALL_RECORD_09_FIELDS(FIELD, NOTIFYING) \
    FIELD(int, Number)                                \
    FIELD(ObjectRef, Item)

struct SmallRecord09 {
    KELO_FIELDS(SmallRecord09, KELO_SMALL_RECORD_09_FIELDS)
};

// A progress message of a long operation: the text the page shows, and a
// number and two flags that say what kind of message it is.
#define KELO_SMALL_RECORD_10_FIELDS(FIELD, NOTIFYING) \
    FIELD(std::optional<std::string>, Text)           \
    FIELD(int, Number)                                \
    FIELD(bool, FlagA)                                \
    FIELD(bool, FlagB)

struct SmallRecord10 {
    KELO_FIELDS(SmallRecord10, KELO_SMALL_RECORD_10_FIELDS)
};

// Reports one message built from the values; no receiver reports nothing.
inline void ReportProgress(platform::async::IProgress<SmallRecord10>* progress, std::string text, int number,
                           bool flagA, bool flagB) {
    if (!progress) return;
    SmallRecord10 record;
    record.Text = std::move(text);
    record.Number = number;
    record.FlagA = flagA;
    record.FlagB = flagB;
    progress->Report(std::move(record));
}

} // namespace kelo
