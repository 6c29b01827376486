#pragma once

#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelo {

#define KELO_RECORD_T01_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(platform::core::Guid, Id)                        \
    PLAIN(std::optional<std::string>, Detail5)             \
    PLAIN(std::optional<std::string>, Text1)               \
    PLAIN(bool, Flag1)                                     \
    PLAIN(platform::core::DateTime, Date1)                 \
    PLAIN(int, Number1)                                    \
    PLAIN(std::optional<std::string>, ChangeStamp)         \
    PLAIN(bool, RecordFlag)                                \
    PLAIN(int, ChangeKind)                                 \
    NOTIFYING(platform::core::Color, Colour1)              \
    NOTIFYING(bool, Flag2)

// The bindable copy of one RecordT01 record plus a colour. It carries its own
// change event and has no validation.
class RecordT01Model : public ObservableBase {
public:
    RecordT01Model() = default;

    KELO_PROPERTIES(RecordT01Model, KELO_RECORD_T01_MODEL_PROPERTIES)
};

} // namespace kelo
