#pragma once

namespace kelo {

// A two-valued integer option and its flag: 1 is on, every other value off.
// The A and B pairs serve two options and behave alike.
class IntMappingHelper {
public:
    static constexpr bool IntToFlagA(int value) noexcept { return value == 1; }
    static constexpr bool IntToFlagB(int value) noexcept { return value == 1; }
    static constexpr int FlagToIntA(bool flag) noexcept { return flag ? 1 : 0; }
    static constexpr int FlagToIntB(bool flag) noexcept { return flag ? 1 : 0; }
};

} // namespace kelo
