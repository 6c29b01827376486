#pragma once

#include "shared/services/IBundleInfoService.h"

#include <string>

namespace kelo::head {

// The program's version, as the build set it; the information page shows it.
class BundleInfoService final : public IBundleInfoService {
public:
    std::string GetBundleValue() override;
};

} // namespace kelo::head
