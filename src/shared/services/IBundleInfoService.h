#pragma once

#include <string>

namespace kelo {

// What the installed program says about itself.
class IBundleInfoService {
public:
    virtual ~IBundleInfoService() = default;
    // The program's version as text; empty when it has none.
    virtual std::string GetBundleValue() = 0;
};

} // namespace kelo
