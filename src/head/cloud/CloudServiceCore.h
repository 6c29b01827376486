#pragma once

#include "head/cloud/CloudKinds.h"
#include "head/cloud/CloudKitServiceBase.h"
#include "head/cloud/CloudResults.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

template <class... Keys>
struct KeyList {};

namespace detail {
template <class M, class F, class... K>
KeyList<K...> DeleteKeysOf(const ICloudService<M, F, K...>*);
} // namespace detail

// The keys that the interface's DeleteRecordAsync takes.
template <class Interface>
using DeleteKeysOf = decltype(detail::DeleteKeysOf(static_cast<Interface*>(nullptr)));

// What every synchroniser does alike: fetch every record of its kind page by
// page, upload models in batches, delete records, manage the zone. Fetched is
// what a fetch yields (the row, or the model for documents and media).
//
// Each fetch reads into a list of its own and hands that list out, so a later
// fetch never changes a list handed out, and two fetches cannot mix.
template <class Kind, class Fetched, class Keys = DeleteKeysOf<typename Kind::Interface>>
class CloudServiceCore;

template <class Kind, class Fetched, class... DeleteKeys>
class CloudServiceCore<Kind, Fetched, KeyList<DeleteKeys...>> : public Kind::Interface, public CloudKitServiceBase {
public:
    using Row = typename Kind::Row;
    using Model = typename Kind::Model;
    using ModelList = std::vector<std::shared_ptr<Model>>;
    using FetchedList = std::vector<std::shared_ptr<Fetched>>;

    // The kinds that report a failed batch with its description say so.
    CloudServiceCore(std::shared_ptr<CloudDatabaseAccess> access, bool batchFailureMessages);

    platform::async::Task<FetchedList> GetAllAsync() override;
    std::vector<platform::core::Guid> UnreadKeys() const override { return unreadKeys_; }
    std::vector<UnreadRecord> UnreadRecords() const override { return unread_; }
    platform::async::Task<> UploadAllAsync(ModelList models) override;
    platform::async::Task<> DeleteRecordAsync(DeleteKeys... keys) override;
    platform::async::Task<> ResetZoneAsync() override { return CloudKitServiceBase::ResetZoneAsync(); }
    platform::async::Task<> DeleteZoneAsync() override { return CloudKitServiceBase::DeleteZoneAsync(); }

    // Every record of the kind in the zone. The records of a failed query
    // are not handed out.
    platform::async::Task<CloudFetchResult<Fetched>> FetchAllRecords(platform::cloudkit::RecordZone zone);

    // The record type of the kind.
    static const std::string& RecordType() { return Kind::Kind().RecordType(); }

    // The name of the record of a key.
    virtual std::string RecordName(const platform::core::Guid& key) const { return key.ToString(); }
    // The key a record name names; none when it names none.
    virtual std::optional<platform::core::Guid> KeyOfName(std::string_view name) const {
        return detail::TryParseRecordName(name);
    }

    // Writes every key of the model into the record.
    virtual void ToRecord(const Model& model, platform::cloudkit::Record& record,
                          const platform::cloudkit::RecordZone& zone) const;

    // A new record of the model, in the zone.
    platform::cloudkit::RecordPtr BuildRecord(const Model& model, const platform::cloudkit::RecordZone& zone) const;

protected:
    // Keeps what a fetch that succeeded could not read, for UnreadKeys and UnreadRecords.
    void KeepUnreadKeys(const CloudFetchResult<Fetched>& result) {
        unreadKeys_ = result.UnreadKeys;
        unread_ = result.Unread;
    }
    // What a fetched record stands for. Throws when it cannot be read.
    virtual std::shared_ptr<Fetched> ReadRecord(const platform::cloudkit::Record& record) = 0;
    // A record that cannot be read is left out; it is logged.
    virtual void OnReadFailure(const platform::cloudkit::Record& record, const std::exception& failure);

private:
    void FromRecord(const platform::cloudkit::Record& record, CloudFetchResult<Fetched>& result);

    bool batchFailureMessages_;
    std::vector<platform::core::Guid> unreadKeys_;
    std::vector<UnreadRecord> unread_;
};

// The synchroniser of a kind whose store hands over one model at a time:
// UploadAsync after each save, and fetches that yield the table's rows.
template <class Kind>
class RecordCloudService : public CloudServiceCore<Kind, typename Kind::Row> {
    using Core = CloudServiceCore<Kind, typename Kind::Row>;

public:
    using typename Core::Model;
    using typename Core::ModelList;

    explicit RecordCloudService(std::shared_ptr<CloudDatabaseAccess> access) : Core(std::move(access), false) {}

    platform::async::Task<> UploadAsync(std::shared_ptr<Model> model) override;
    platform::async::Task<> UploadListAsync(ModelList models) override;

    // Saves a new record of the model.
    platform::async::Task<> AddRecordAsync(std::shared_ptr<Model> model);
    // Rewrites every key of the model's record, creating the record when the
    // cloud lacks it.
    platform::async::Task<> UpdateRecordAsync(std::shared_ptr<Model> model);

protected:
    std::shared_ptr<typename Kind::Row> ReadRecord(const platform::cloudkit::Record& record) override {
        return Kind::Kind().Read(record);
    }
};

} // namespace kelo::head
