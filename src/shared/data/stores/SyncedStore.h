#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"
#include "platform/orm/Model.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StoreBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

// A store of a kind that the cloud mirrors: the kind's synchroniser, fetched
// once when the store is built, the kind's repository in the unit of work, the delete by key that the cloud follows, and the guarded
// synchroniser calls the writes end with.
template <class Record>
class SyncedStore : public StoreBase {
public:
    using RecordPtr = std::shared_ptr<Record>;
    using RecordList = std::vector<RecordPtr>;

    // Yields the rows deleted; the cloud's copy goes only when a row went.
    platform::async::Task<int> DeleteByIdAsync(platform::core::Guid id) {
        const int count = co_await Repository().DeleteByIdAsync(id);
        if (count > 0) co_await DeleteFromCloudAsync(id);
        co_return count;
    }

    // With the cloud switch on, deletes the cloud's record of the key.
    platform::async::Task<> DeleteFromCloudAsync(platform::core::Guid id) { return DeleteInCloudAsync(id); }

protected:
    using Service = CloudServiceOf<Record>;

    explicit SyncedStore(UnitOfWork& unitOfWork) : StoreBase(unitOfWork), cloud_(GetCloudService<Record>()) {}

    RepositoryOf<Record>& Repository() const { return Work().template Repository<Record>(); }
    const std::shared_ptr<Service>& Cloud() const { return cloud_; }
    static std::string_view KindName() { return platform::orm::Table<Record>::Def().Name; }

    // Hands one model to the synchroniser; the caller has read the switch.
    // Yields whether the synchroniser took it.
    template <class Model>
    platform::async::Task<bool> UploadModelAsync(std::shared_ptr<Model> model) {
        return RunCloudStepAsync(Describe("upload", KindName(), model->Id()), [cloud = cloud_, model] {
            return Require(cloud, KindName()).UploadAsync(model);
        });
    }

    // Reads the switch and, when it is on, deletes the cloud's record named
    // by the keys (a kind whose records own another names both). A delete
    // the cloud did not make is remembered, so that the next import does not
    // bring the record back.
    template <class... MoreKeys>
    platform::async::Task<> DeleteInCloudAsync(platform::core::Guid id, MoreKeys... more) {
        const bool on = co_await IsCloudSyncOnAsync();
        if (!on) co_return;
        auto step = RunCloudStepAsync(Describe("delete", KindName(), id), [cloud = cloud_, id, more...] {
            return Require(cloud, KindName()).DeleteRecordAsync(id, more...);
        });
        const bool deleted = co_await step;
        if (!deleted) RememberFailedDelete(std::string(KindName()), {id, more...});
    }

private:
    std::shared_ptr<Service> cloud_;
};

} // namespace kelo
