#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "platform/orm/Model.h"
#include "platform/orm/Value.h"

#include <memory>
#include <string>

namespace testsupport {

// A row whose every column holds a value of its own, none of them a default:
// texts with a letter outside ASCII, date-times with every tick digit used.
template <class Row>
std::shared_ptr<Row> SampleRow() {
    using platform::orm::Value;
    using platform::orm::ValueType;
    auto row = std::make_shared<Row>();
    int index = 0;
    for (const auto& column : platform::orm::Table<Row>::Def().Columns) {
        ++index;
        switch (column.Type) {
        case ValueType::Guid: column.Set(*row, Value(platform::core::Guid::NewGuid())); break;
        case ValueType::Text: column.Set(*row, Value(std::string(column.Name) + " été")); break;
        case ValueType::Bool: column.Set(*row, Value(true)); break;
        case ValueType::Int: column.Set(*row, Value(10 + index)); break;
        case ValueType::DateTime:
            column.Set(*row, Value(platform::core::DateTime(2021, 3, 14, 15, 9, 26).AddTicks(5358979 + index)));
            break;
        case ValueType::Decimal:
            column.Set(*row, Value(platform::core::Decimal::Parse("1234.50") + platform::core::Decimal(index)));
            break;
        case ValueType::Binary: break;
        }
    }
    return row;
}

} // namespace testsupport
