#pragma once

// The definitions of CloudServiceCore and RecordCloudService, included only
// by the files that instantiate them for the kinds.

#include "head/cloud/CloudErrorHelper.h"
#include "head/cloud/CloudServiceCore.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <array>
#include <functional>
#include <utility>

namespace kelo::head {

template <class Kind, class Fetched, class... DeleteKeys>
CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::CloudServiceCore(std::shared_ptr<CloudDatabaseAccess> access,
                                                                          bool batchFailureMessages)
    : CloudKitServiceBase(std::move(access)), batchFailureMessages_(batchFailureMessages) {}

template <class Kind, class Fetched, class... DeleteKeys>
auto CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::GetAllAsync() -> platform::async::Task<FetchedList> {
    platform::cloudkit::RecordZone zone = co_await this->GetZoneAsync();
    CloudFetchResult<Fetched> result = co_await FetchAllRecords(std::move(zone));
    if (!result.Outcome.Succeeded()) CloudErrorHelper::ThrowForStatus(result.Outcome.Status);
    KeepUnreadKeys(result);
    co_return std::move(result.Records);
}

template <class Kind, class Fetched, class... DeleteKeys>
auto CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::FetchAllRecords(platform::cloudkit::RecordZone zone)
    -> platform::async::Task<CloudFetchResult<Fetched>> {
    CloudFetchResult<Fetched> result;
    std::function<void(const platform::cloudkit::Record&)> onRecord =
        [this, &result](const platform::cloudkit::Record& record) { FromRecord(record, result); };
    result.Outcome = co_await this->QueryAllAsync(RecordType(), std::move(zone), std::move(onRecord));
    if (!result.Outcome.Succeeded()) {
        result.Records.clear();
        result.UnreadKeys.clear();
        result.Unread.clear();
    }
    co_return result;
}

template <class Kind, class Fetched, class... DeleteKeys>
void CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::FromRecord(const platform::cloudkit::Record& record,
                                                                         CloudFetchResult<Fetched>& result) {
    try {
        result.Records.push_back(ReadRecord(record));
    } catch (const platform::core::Exception& failure) {
        // One unreadable record (written elsewhere) must not end the query,
        // but its key must be known: the cloud may hold it newer than here.
        OnReadFailure(record, failure);
        result.Unread.push_back({record.Id().RecordName, failure.what()});
        if (auto key = KeyOfName(record.Id().RecordName)) result.UnreadKeys.push_back(*key);
    }
}

template <class Kind, class Fetched, class... DeleteKeys>
void CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::OnReadFailure(const platform::cloudkit::Record& record,
                                                                            const std::exception& failure) {
    platform::core::Log::Warning("The cloud record " + record.Id().RecordName + " of type " + RecordType() +
                                 " was left out: " + failure.what());
}

template <class Kind, class Fetched, class... DeleteKeys>
void CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::ToRecord(const Model& model,
                                                                       platform::cloudkit::Record& record,
                                                                       const platform::cloudkit::RecordZone&) const {
    Kind::Kind().Write(model, record);
}

template <class Kind, class Fetched, class... DeleteKeys>
platform::cloudkit::RecordPtr CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::BuildRecord(
    const Model& model, const platform::cloudkit::RecordZone& zone) const {
    auto record = NewRecord(RecordType(), zone, RecordName(model.Id()));
    ToRecord(model, *record, zone);
    return record;
}

template <class Kind, class Fetched, class... DeleteKeys>
platform::async::Task<> CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::UploadAllAsync(ModelList models) {
    for (const auto& model : models)
        if (!model) throw platform::core::ArgumentNullException("models");
    platform::cloudkit::RecordZone zone = co_await this->GetZoneAsync();
    std::vector<platform::cloudkit::RecordPtr> records;
    records.reserve(models.size());
    try {
        for (const auto& model : models) records.push_back(BuildRecord(*model, zone));
    } catch (...) {
        CloudErrorHelper::Translate(std::current_exception());
    }
    if (records.empty()) co_return;
    co_await this->SaveInBatchesAsync(std::move(records), batchFailureMessages_);
}

template <class Kind, class Fetched, class... DeleteKeys>
platform::async::Task<> CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>>::DeleteRecordAsync(
    DeleteKeys... keys) {
    // Several keys (a maintenance and its expense) are deleted in order; a
    // failure stops the rest and is raised.
    const std::array<platform::core::Guid, sizeof...(DeleteKeys)> all{keys...};
    platform::cloudkit::RecordZone zone = co_await this->GetZoneAsync();
    for (const auto& key : all) co_await this->DeleteIfExistsAsync(RecordIdIn(zone, RecordName(key)));
}

template <class Kind>
platform::async::Task<> RecordCloudService<Kind>::UploadAsync(std::shared_ptr<Model> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    std::exception_ptr failure;
    try {
        if (model->ChangeKind() == 0) {
            co_await AddRecordAsync(model);
        } else if (model->ChangeKind() == 1) {
            co_await UpdateRecordAsync(model);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) CloudErrorHelper::Translate(failure);
}

template <class Kind>
platform::async::Task<> RecordCloudService<Kind>::UploadListAsync(ModelList models) {
    if (!models.empty()) co_await this->UploadAllAsync(std::move(models));
}

template <class Kind>
platform::async::Task<> RecordCloudService<Kind>::AddRecordAsync(std::shared_ptr<Model> model) {
    platform::cloudkit::RecordZone zone = co_await this->GetZoneAsync();
    (void)co_await this->SaveAsync(this->BuildRecord(*model, zone));
}

template <class Kind>
platform::async::Task<> RecordCloudService<Kind>::UpdateRecordAsync(std::shared_ptr<Model> model) {
    platform::cloudkit::RecordZone zone = co_await this->GetZoneAsync();
    auto record = co_await this->FetchIfExistsAsync(this->RecordIdIn(zone, this->RecordName(model->Id())));
    if (!record) {
        // The cloud lost the record (or never got it): the edit must not be lost too.
        record = this->BuildRecord(*model, zone);
    } else {
        this->ToRecord(*model, *record, zone);
    }
    (void)co_await this->SaveAsync(std::move(record));
}

} // namespace kelo::head
