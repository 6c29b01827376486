#pragma once

#include "shared/data/facades/IStampedFacade.h"

#include <memory>

namespace kelo {

// The RecordT13 rows, each linking a vehicle to a RecordT04 row, as the view
// models reach them: the stamped calls and these. An add of a pair already
// linked stores nothing, uploads nothing and yields 0; the full update makes
// no such test.
class IRecordT13Facade : public IStampedFacade<RecordT13> {
public:
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<RecordT13>> GetByIdAsync(Guid id) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
};

} // namespace kelo
