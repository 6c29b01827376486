#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// One letter per value, equal letters for equal values, letters given in
// order of first appearance: {x, y, x} gives "aba".
template <typename T>
std::string EqualityClasses(const std::vector<T>& values) {
    std::vector<T> seen;
    std::string letters;
    for (const auto& value : values) {
        auto found = std::find(seen.begin(), seen.end(), value);
        if (found == seen.end()) found = seen.insert(seen.end(), value);
        letters += static_cast<char>('a' + (found - seen.begin()));
    }
    return letters;
}

} // namespace testsupport
