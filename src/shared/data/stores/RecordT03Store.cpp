#include "shared/data/stores/RecordT03Store.h"

namespace kelo {

RecordT03Store::RecordT03Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

} // namespace kelo
