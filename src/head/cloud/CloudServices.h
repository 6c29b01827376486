#pragma once

#include "head/cloud/MediaCloudServices.h"
#include "head/cloud/RecordCloudServices.h"
#include "platform/cloudkit/Container.h"

#include <memory>

namespace kelo::head {

// Registers the twelve synchronisers, one shared instance per kind, under the
// interfaces of ICloudServices.h, all on the private database of the given
// container. Without one, the container of the "Cloud" folder in the personal
// folder is opened when first needed. (Defined with the other registrations
// in PlatformServices.cpp.)
void RegisterCloudServices(std::shared_ptr<platform::cloudkit::Container> container = nullptr);

} // namespace kelo::head
