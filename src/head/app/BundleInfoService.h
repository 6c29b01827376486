#pragma once

#include <string>

namespace kelo::head {

// What the program says about itself; the application shows its version.
class BundleInfoService {
public:
    // The program's version, as the build set it.
    static std::string GetBundleValue();
};

} // namespace kelo::head
