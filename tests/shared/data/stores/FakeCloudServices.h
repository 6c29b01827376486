#pragma once

// Recording stand-ins for the twelve cloud synchronisers, registered in the
// dependency locator under their interfaces. Each notes every model and key
// it receives (with the change kind the model carried at that moment) in its
// own lists and in one journal that all of them share, so that a test can
// check what went to the cloud and in which order. Each can be told to fail.
#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "shared/data/cloud/CloudExceptions.h"
#include "shared/data/cloud/ICloudServices.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace storetest {

using platform::async::Task;
using platform::core::Guid;

// How a fake answers the calls that send something to the cloud.
enum class CloudFailure {
    None,
    FaultedTask, // the returned task fails, as a real synchroniser's does
    Throw,       // the call itself throws before it returns a task
};

// "<kind> <operation> <key>", one line per call that reached a fake.
using Journal = std::vector<std::string>;

template <class Model>
struct ReceivedModel {
    std::string operation;
    std::shared_ptr<Model> model;
    int changeKind;
};

// What every fake offers: the common interface's calls, the recording and the failure.
template <class Interface, class Model, class Fetched, class... DeleteKeys>
class FakeCloudBase : public Interface {
public:
    using ModelList = std::vector<std::shared_ptr<Model>>;
    using FetchedList = std::vector<std::shared_ptr<Fetched>>;

    FakeCloudBase(std::string kind, std::shared_ptr<Journal> journal)
        : kind_(std::move(kind)), journal_(std::move(journal)) {}

    std::vector<ReceivedModel<Model>> received;
    std::vector<std::tuple<DeleteKeys...>> deletes;
    CloudFailure failure = CloudFailure::None;
    // What UnreadKeys answers.
    std::vector<Guid> unreadKeys;
    // Answer on a later turn of the main thread, as the real cloud does:
    // the caller is suspended in between.
    bool answerLater = false;

    // Every model received by one operation, in order.
    ModelList ModelsOf(const std::string& operation) const {
        ModelList models;
        for (const auto& entry : received)
            if (entry.operation == operation) models.push_back(entry.model);
        return models;
    }

    Task<FetchedList> GetAllAsync() override { return Unexpected<FetchedList>("GetAllAsync"); }
    std::vector<Guid> UnreadKeys() const override { return unreadKeys; }
    std::vector<kelo::UnreadRecord> UnreadRecords() const override { return {}; }
    Task<> UploadAllAsync(ModelList) override { return Unexpected<>("UploadAllAsync"); }
    Task<> DeleteRecordAsync(DeleteKeys... keys) override {
        deletes.emplace_back(keys...);
        Note("delete", std::get<0>(std::tuple<DeleteKeys...>(keys...)));
        return Outcome();
    }
    Task<> ResetZoneAsync() override { return Unexpected<>("ResetZoneAsync"); }
    Task<> DeleteZoneAsync() override { return Unexpected<>("DeleteZoneAsync"); }

protected:
    Task<> Receive(std::string operation, std::shared_ptr<Model> model) {
        const Guid id = model ? model->Id() : Guid();
        received.push_back({operation, model, model ? model->ChangeKind() : -1});
        Note(operation, id);
        return Outcome();
    }

    void Note(const std::string& operation, const Guid& id) {
        journal_->push_back(kind_ + " " + operation + " " + id.ToString());
    }

    // The answer of a call that sends something, as the failure says.
    template <class T>
    Task<T> OutcomeWith(T value) {
        if (failure == CloudFailure::Throw) throw kelo::CloudSyncException("refused by the fake");
        if (failure == CloudFailure::FaultedTask)
            return Task<T>::FromException(std::make_exception_ptr(kelo::CloudSyncException("failed in the fake")));
        return Task<T>::FromResult(std::move(value));
    }
    Task<> Outcome() {
        if (failure == CloudFailure::Throw) throw kelo::CloudSyncException("refused by the fake");
        if (failure == CloudFailure::FaultedTask)
            return Task<>::FromException(std::make_exception_ptr(kelo::CloudSyncException("failed in the fake")));
        if (!answerLater) return Task<>::CompletedTask();
        platform::async::TaskCompletionSource<> source;
        platform::async::Dispatcher::Main().Post([source]() mutable { source.SetResult(); });
        return source.Task();
    }

    // A call the stores under test must not make.
    template <class T = void>
    Task<T> Unexpected(const std::string& operation) {
        ADD_FAILURE() << kind_ << " synchroniser: unexpected call of " << operation;
        return Task<T>::FromException(
            std::make_exception_ptr(platform::core::NotSupportedException("not expected: " + operation)));
    }

private:
    std::string kind_;
    std::shared_ptr<Journal> journal_;
};

// The kinds that the stores hand one model at a time.
template <class Model, class Row, class... DeleteKeys>
class FakeRecordCloud
    : public FakeCloudBase<kelo::IRecordCloudService<Model, Row, DeleteKeys...>, Model, Row, DeleteKeys...> {
    using Base = FakeCloudBase<kelo::IRecordCloudService<Model, Row, DeleteKeys...>, Model, Row, DeleteKeys...>;

public:
    using Base::Base;
    using typename Base::ModelList;

    Task<> UploadAsync(std::shared_ptr<Model> model) override { return this->Receive("upload", std::move(model)); }
    Task<> UploadListAsync(ModelList) override { return this->template Unexpected<>("UploadListAsync"); }
};

using FakeRecordT01Cloud = FakeRecordCloud<kelo::RecordT01Model, kelo::RecordT01, Guid>;
using FakeRecordT03Cloud = FakeRecordCloud<kelo::RecordT03Model, kelo::RecordT03, Guid>;
using FakeExpenseCloud = FakeRecordCloud<kelo::ExpenseModel, kelo::Expense, Guid>;
using FakeRecordT04Cloud = FakeRecordCloud<kelo::RecordT04Model, kelo::RecordT04, Guid>;
using FakeScheduledServiceCloud = FakeRecordCloud<kelo::ScheduledServiceModel, kelo::ScheduledService, Guid>;
using FakeShopCloud = FakeRecordCloud<kelo::ShopModel, kelo::Shop, Guid>;
using FakeRecordT13Cloud = FakeRecordCloud<kelo::RecordT13Model, kelo::RecordT13, Guid>;
using FakeMaintenanceCloud = FakeRecordCloud<kelo::MaintenanceModel, kelo::Maintenance, Guid, Guid>;

class FakeRecordT11Cloud final
    : public FakeCloudBase<kelo::IRecordT11CloudService, kelo::RecordT11Model, kelo::RecordT11, Guid> {
public:
    using FakeCloudBase::FakeCloudBase;

    Task<> UploadAsync(std::shared_ptr<kelo::RecordT11Model> model) override {
        return Receive("upload", std::move(model));
    }
    Task<> UploadListAsync(ModelList) override { return Unexpected<>("UploadListAsync"); }
    const std::set<std::string>& ReadFailures() const override { return readFailures_; }
    void SetReadFailures(std::set<std::string> failures) override { readFailures_ = std::move(failures); }

private:
    std::set<std::string> readFailures_;
};

class FakeVehicleCloud final
    : public FakeCloudBase<kelo::IVehicleCloudService, kelo::VehicleModel, kelo::Vehicle, Guid> {
public:
    using FakeCloudBase::FakeCloudBase;

    // What EnsureRecordAsync answers when it does not fail.
    bool recordInCloud = true;

    Task<> UploadAsync(std::shared_ptr<kelo::VehicleModel> model) override {
        return Receive("upload", std::move(model));
    }
    Task<> UploadListAsync(ModelList) override { return Unexpected<>("UploadListAsync"); }
    Task<bool> ExistsAsync(Guid) override { return Unexpected<bool>("ExistsAsync"); }
    Task<bool> EnsureRecordAsync(std::shared_ptr<kelo::VehicleModel> model) override {
        (void)Receive("ensure", std::move(model));
        return OutcomeWith(recordInCloud);
    }
};

class FakeSupportingDocumentCloud final
    : public FakeCloudBase<kelo::ISupportingDocumentCloudService, kelo::SupportingDocumentModel,
                           kelo::SupportingDocumentModel, Guid> {
public:
    using FakeCloudBase::FakeCloudBase;

    Task<bool> ExistsAsync(std::optional<Guid>) override { return Unexpected<bool>("ExistsAsync"); }
    Task<> UploadGroupsAsync(ModelList) override { return Unexpected<>("UploadGroupsAsync"); }
    Task<> BeginBackgroundTask(ModelList models) override {
        for (auto& model : models) (void)Receive("background", model);
        return Outcome();
    }
};

class FakeRecordT16Cloud final
    : public FakeCloudBase<kelo::IRecordT16CloudService, kelo::RecordT16Model, kelo::RecordT16Model, Guid> {
public:
    using FakeCloudBase::FakeCloudBase;

    // When set, the background upload stays unfinished until the test
    // completes it through `pendingBackground`.
    bool holdBackground = false;
    std::optional<platform::async::TaskCompletionSource<>> pendingBackground;

    Task<> UploadAsync(std::shared_ptr<kelo::RecordT16Model> model) override {
        return Receive("upload", std::move(model));
    }
    Task<> AddRecordAsync(std::shared_ptr<kelo::RecordT16Model>) override { return Unexpected<>("AddRecordAsync"); }
    Task<> UpdateRecordAsync(std::shared_ptr<kelo::RecordT16Model>) override {
        return Unexpected<>("UpdateRecordAsync");
    }
    Task<> UpdateRecordPartAsync(std::shared_ptr<kelo::RecordT16Model> model) override {
        return Receive("update part", std::move(model));
    }
    Task<> UploadForVehicleAsync(ModelList, std::optional<Guid>) override {
        return Unexpected<>("UploadForVehicleAsync");
    }
    Task<> BeginBackgroundTask(ModelList models) override {
        for (auto& model : models) (void)Receive("background", model);
        if (failure != CloudFailure::None || !holdBackground) return Outcome();
        pendingBackground.emplace();
        return pendingBackground->Task();
    }
    Task<bool> ExistsAsync(std::optional<Guid>) override { return Unexpected<bool>("ExistsAsync"); }
};

// One fake per kind, registered for the lifetime of this object.
class FakeCloudServices {
public:
    FakeCloudServices() {
        Register<kelo::IRecordT01CloudService>(recordT01);
        Register<kelo::IRecordT03CloudService>(recordT03);
        Register<kelo::IExpenseCloudService>(expense);
        Register<kelo::IRecordT04CloudService>(recordT04);
        Register<kelo::IMaintenanceCloudService>(maintenance);
        Register<kelo::IRecordT16CloudService>(recordT16);
        Register<kelo::IRecordT11CloudService>(recordT11);
        Register<kelo::IShopCloudService>(shop);
        Register<kelo::ISupportingDocumentCloudService>(supportingDocument);
        Register<kelo::IRecordT13CloudService>(recordT13);
        Register<kelo::IScheduledServiceCloudService>(scheduledService);
        Register<kelo::IVehicleCloudService>(vehicle);
    }
    ~FakeCloudServices() {
        using platform::core::DependencyService;
        DependencyService::Unregister<kelo::IRecordT01CloudService>();
        DependencyService::Unregister<kelo::IRecordT03CloudService>();
        DependencyService::Unregister<kelo::IExpenseCloudService>();
        DependencyService::Unregister<kelo::IRecordT04CloudService>();
        DependencyService::Unregister<kelo::IMaintenanceCloudService>();
        DependencyService::Unregister<kelo::IRecordT16CloudService>();
        DependencyService::Unregister<kelo::IRecordT11CloudService>();
        DependencyService::Unregister<kelo::IShopCloudService>();
        DependencyService::Unregister<kelo::ISupportingDocumentCloudService>();
        DependencyService::Unregister<kelo::IRecordT13CloudService>();
        DependencyService::Unregister<kelo::IScheduledServiceCloudService>();
        DependencyService::Unregister<kelo::IVehicleCloudService>();
    }
    FakeCloudServices(const FakeCloudServices&) = delete;
    FakeCloudServices& operator=(const FakeCloudServices&) = delete;

    // Every fake's calls, in the order they came.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    std::shared_ptr<FakeRecordT01Cloud> recordT01 = std::make_shared<FakeRecordT01Cloud>("RecordT01", journal);
    std::shared_ptr<FakeRecordT03Cloud> recordT03 = std::make_shared<FakeRecordT03Cloud>("RecordT03", journal);
    std::shared_ptr<FakeExpenseCloud> expense = std::make_shared<FakeExpenseCloud>("Expense", journal);
    std::shared_ptr<FakeRecordT04Cloud> recordT04 = std::make_shared<FakeRecordT04Cloud>("RecordT04", journal);
    std::shared_ptr<FakeMaintenanceCloud> maintenance =
        std::make_shared<FakeMaintenanceCloud>("Maintenance", journal);
    std::shared_ptr<FakeRecordT16Cloud> recordT16 = std::make_shared<FakeRecordT16Cloud>("RecordT16", journal);
    std::shared_ptr<FakeRecordT11Cloud> recordT11 = std::make_shared<FakeRecordT11Cloud>("RecordT11", journal);
    std::shared_ptr<FakeShopCloud> shop = std::make_shared<FakeShopCloud>("Shop", journal);
    std::shared_ptr<FakeSupportingDocumentCloud> supportingDocument =
        std::make_shared<FakeSupportingDocumentCloud>("SupportingDocument", journal);
    std::shared_ptr<FakeRecordT13Cloud> recordT13 = std::make_shared<FakeRecordT13Cloud>("RecordT13", journal);
    std::shared_ptr<FakeScheduledServiceCloud> scheduledService =
        std::make_shared<FakeScheduledServiceCloud>("ScheduledService", journal);
    std::shared_ptr<FakeVehicleCloud> vehicle = std::make_shared<FakeVehicleCloud>("Vehicle", journal);

private:
    template <class Interface, class Fake>
    static void Register(const std::shared_ptr<Fake>& fake) {
        platform::core::DependencyService::Register<Interface>(std::shared_ptr<Interface>(fake));
    }
};

} // namespace storetest
