#pragma once

#include "platform/forms/VisualElement.h"
#include "shared/ui/ControlVariants.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

// Keeps a borderless entry's text in a mask: an upper-case X marks a free
// position, every other character of the mask is fixed and put in place as
// soon as the text reaches it; text beyond the mask's length is cut off.
// Positions count UTF-16 code units, as the mask's characters do. Attached
// to another kind of element it throws InvalidOperationException.
class MaskedEntryBehavior : public platform::forms::Behavior<BorderlessEntry> {
public:
    MaskedEntryBehavior() = default;

    const std::string& Mask() const noexcept { return mask_; }
    void SetMask(std::string mask);

protected:
    void OnAttachedTo(BorderlessEntry& entry) override;
    void OnDetachingFrom(BorderlessEntry& entry) override;

private:
    void OnEntryTextChanged(platform::forms::InputView& entry);

    std::string mask_;
    // The fixed characters by ascending position; none for an empty mask.
    std::optional<std::vector<std::pair<int, char16_t>>> fixedPositions_;
    int maskLength_ = 0;
    // One subscription per entry the behaviour serves.
    std::map<const platform::forms::InputView*, std::uint64_t> subscriptions_;
};

} // namespace kelo
