#include "shared/data/stores/RecordT01Store.h"

namespace kelo {

RecordT01Store::RecordT01Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

} // namespace kelo
