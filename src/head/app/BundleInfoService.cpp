/*
 * Returns the version text that the build defines as KELO_VERSION.
 */
#include "head/app/BundleInfoService.h"

namespace kelo::head {

std::string BundleInfoService::GetBundleValue() {
    return KELO_VERSION;
}

} // namespace kelo::head
