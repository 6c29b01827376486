#pragma once

#include "shared/services/ICloudActionService.h"

namespace kelo::head {

// The option table's cloud action: deletes the record zones of the owner's
// private cloud database, with every record in them, through each kind's
// registered synchroniser (so that none keeps the deleted zone). The first
// failure ends it, with the synchroniser's error.
class CloudActionService final : public ICloudActionService {
public:
    platform::async::Task<> ExecuteAsync() override;
};

} // namespace kelo::head
