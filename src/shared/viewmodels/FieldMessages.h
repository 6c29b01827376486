#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelo {

class ObservableBase;
class ValidatableModelBase;

// The messages of the failed rules of one property of the model, one a
// line: what an editor's form shows next to that field. Empty while the
// property passes.
std::string FieldMessageOf(const ValidatableModelBase& model, std::string_view property);

// Keeps the field messages of an editor current: every validation of the
// model (which raises the change of all its properties) raises the change of
// every property of the editor, whose message properties then follow.
class FieldMessageRelay {
public:
    FieldMessageRelay(std::shared_ptr<ValidatableModelBase> model, ObservableBase& editor);
    ~FieldMessageRelay();
    FieldMessageRelay(const FieldMessageRelay&) = delete;
    FieldMessageRelay& operator=(const FieldMessageRelay&) = delete;

private:
    // Held so that the subscription can be removed from the same model.
    std::shared_ptr<ValidatableModelBase> model_;
    std::uint64_t token_;
};

} // namespace kelo
