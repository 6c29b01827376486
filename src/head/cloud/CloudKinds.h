#pragma once

// The synchronised kinds as the synchronisers see them: the row, the model
// and the synchroniser's interface from the kind's description (RecordKind.h),
// and the record format with the model's binding (CloudKinds.cpp).

#include "head/cloud/RecordFormat.h"
#include "shared/data/cloud/ICloudServices.h"

namespace kelo::head {

template <class R>
struct SyncedKind {
    using Row = R;
    using Model = ModelOf<R>;
    using Interface = CloudServiceOf<R>;
    static const CloudKind<Row, Model>& Kind();
};

#define KELO_DECLARE_CLOUD_KIND(R) \
    template <>                    \
    const CloudKind<R, ModelOf<R>>& SyncedKind<R>::Kind();
KELO_SYNCED_KINDS(KELO_DECLARE_CLOUD_KIND)
#undef KELO_DECLARE_CLOUD_KIND

} // namespace kelo::head
