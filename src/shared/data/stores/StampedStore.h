#pragma once

#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "shared/data/stores/SyncedStore.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/models/RowModels.h"

#include <memory>
#include <string>
#include <utility>

namespace kelo {

// The write protocol of the mirrored kinds whose records carry a text change
// stamp. Every add and update first writes the current stamp into the record
// passed in (so the caller sees it even when nothing was written); a write
// that reached a row is then uploaded, with change kind 0 after an add and 1
// after an update, while the cloud switch is on. A store supplies the model
// its synchroniser takes and overrides the steps its kind does differently.
template <class Record>
class StampedStore : public SyncedStore<Record> {
    using Base = SyncedStore<Record>;

public:
    using typename Base::RecordList;
    using typename Base::RecordPtr;

    // The rows whose RecordFlag equals flag, as the repository lists them.
    platform::async::Task<RecordList> GetAllAsync(bool flag) {
        return this->Repository().GetByFlagAsync(flag);
    }

    // Yields the rows the save wrote.
    platform::async::Task<int> AddAsync(RecordPtr record) {
        const int count = co_await SaveNewAsync(record);
        if (count > 0) co_await UploadToCloudAsync(record, ChangeKind::Added);
        co_return count;
    }

    // Writes the new stamp into the row with the record's key, at once; the
    // other columns stay as stored. Yields the rows the command changed.
    platform::async::Task<int> UpdateAsync(RecordPtr record) {
        CheckRecord(record);
        record->ChangeStamp = CurrentChangeStamp();
        const int count = co_await this->Repository().UpdateStampAsync(record);
        if (count > 0) co_await UploadToCloudAsync(record, ChangeKind::Updated);
        co_return count;
    }

    // Writes every column of the record over its row. Yields the rows the
    // save wrote (0 when no row has the key).
    platform::async::Task<int> UpdateAndSaveAsync(RecordPtr record) {
        CheckRecord(record);
        StampForSave(*record, CurrentChangeStamp());
        co_await MarkModifiedAsync(record);
        const int count = co_await this->Work().SaveAsync();
        if (count > 0) co_await UploadToCloudAsync(record, ChangeKind::Updated);
        co_return count;
    }

    // With the cloud switch on, hands the record to the synchroniser as a
    // model of the given change kind; with it off, builds no model.
    platform::async::Task<> UploadToCloudAsync(RecordPtr record, ChangeKind changeKind) {
        CheckRecord(record);
        const bool on = co_await this->IsCloudSyncOnAsync();
        if (!on) co_return;
        co_await SendToCloudAsync(std::move(record), changeKind);
    }

protected:
    using Base::Base;

    // The write of an add, without its upload: checked, stamped, saved.
    // Yields the rows the save wrote.
    platform::async::Task<int> SaveNewAsync(RecordPtr record) {
        CheckRecord(record);
        StampForSave(*record, CurrentChangeStamp());
        co_await this->Repository().AddAsync(record);
        co_return co_await this->Work().SaveAsync();
    }

    // Rejects, before anything is written, a record the kind cannot store.
    virtual void CheckWritable(const Record&) const {}
    // The stamp of an add or a full update.
    virtual void StampForSave(Record& record, const std::string& stamp) const { record.ChangeStamp = stamp; }
    // Marks what a full update writes at the next save.
    // A repository that hides its plain Update, because its full update has
    // rules of its own, is served by an override of MarkModifiedAsync.
    virtual void MarkModified(const RecordPtr& record) {
        if constexpr (requires { this->Repository().Update(record); })
            this->Repository().Update(record);
        else
            throw platform::core::NotSupportedException("The full update of this kind is not a plain Update");
    }
    // As MarkModified, for a kind whose repository prepares the full update
    // asynchronously (a command queued with the save, for instance).
    virtual platform::async::Task<> MarkModifiedAsync(RecordPtr record) {
        MarkModified(record);
        co_return;
    }

    // The synchroniser calls of an upload; the switch is on.
    virtual platform::async::Task<> SendToCloudAsync(RecordPtr record, ChangeKind changeKind) {
        auto model = ToModel(*record, ModelCode(changeKind));
        co_await this->UploadModelAsync(std::move(model));
    }

private:
    void CheckRecord(const RecordPtr& record) const {
        if (!record) throw platform::core::ArgumentNullException("record");
        CheckWritable(*record);
    }
};

} // namespace kelo
