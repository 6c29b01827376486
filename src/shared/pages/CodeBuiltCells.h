#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Cells.h"
#include "platform/forms/MenuItem.h"

#include <functional>
#include <memory>
#include <string>

namespace kelo {

class RecordT01Model;

// The message row (RecordT01Model) that both message lists show: an unread
// dot, the title, up to five lines of the text and a chevron. Its actions
// hand the row's message to the list page above the cell; a cell that is
// not inside that page ignores them.
class CodeBuiltCellBase : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(CodeBuiltCellBase, platform::forms::ViewCell)

protected:
    CodeBuiltCellBase();

    // An action whose click runs the operation with the row's message.
    using RowOperation = std::function<platform::async::Task<>(CodeBuiltCellBase& cell,
                                                               std::shared_ptr<RecordT01Model> row)>;
    static std::shared_ptr<platform::forms::MenuItem> MakeAction(std::string text, bool destructive, std::string id,
                                                                 RowOperation operation);
};

// The row of the current messages: one action, delete.
class CodeBuiltCellA final : public CodeBuiltCellBase {
public:
    KELO_ELEMENT_KIND(CodeBuiltCellA, CodeBuiltCellBase)

    CodeBuiltCellA();
};

// The row of the archived messages: restore, then delete.
class CodeBuiltCellB final : public CodeBuiltCellBase {
public:
    KELO_ELEMENT_KIND(CodeBuiltCellB, CodeBuiltCellBase)

    CodeBuiltCellB();
};

} // namespace kelo
