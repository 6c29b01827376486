#pragma once

#include "head/cloud/CloudServices.h"
#include "platform/async/Dispatcher.h"
#include "platform/cloudkit/Container.h"
#include "platform/cloudkit/Database.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"
#include "shared/data/cloud/CloudExceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cloudsync {

namespace fs = std::filesystem;
using namespace kelo;
using namespace kelo::head;
using platform::async::Dispatcher;
using platform::async::Task;
using platform::cloudkit::Container;
using platform::cloudkit::Database;
using platform::cloudkit::OperationKind;
using platform::cloudkit::Record;
using platform::cloudkit::RecordID;
using platform::cloudkit::RecordPtr;
using platform::core::Guid;
namespace ErrorCode = platform::cloudkit::ErrorCode;

// A folder of its own per test: the personal folder (record files) and the
// cloud folder, with one container on it that the synchronisers use. A
// second container on the same folder stands for the owner's other device.
class CloudSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("kelo-sync-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "personal");
        platform::core::PlatformFolders::SetPersonal(root_ / "personal");
        container_ = OpenContainer("first");
        access_ = std::make_shared<CloudDatabaseAccess>(container_);
        previousSink_ = platform::core::Log::SetSink(
            [this](platform::core::LogLevel, std::string_view message) { logged_.emplace_back(message); });
    }

    void TearDown() override {
        Dispatcher::Main().RunUntilIdle();
        platform::core::Log::SetSink(previousSink_);
        platform::core::PlatformFolders::SetPersonal({});
        access_.reset();
        container_.reset();
        fs::remove_all(root_);
    }

    fs::path Root() const { return root_; }
    fs::path CloudFolder() const { return root_ / "cloud"; }
    Database& Db() { return *container_->PrivateCloudDatabase(); }
    const std::shared_ptr<CloudDatabaseAccess>& Access() const { return access_; }
    const std::vector<std::string>& Logged() const { return logged_; }

    // A synchroniser on this test's container.
    template <class Service>
    std::shared_ptr<Service> Make() {
        return std::make_shared<Service>(access_);
    }
    // A synchroniser of another device: its own container on the same cloud.
    template <class Service>
    std::shared_ptr<Service> MakeOnOtherDevice() {
        auto container = OpenContainer("device" + std::to_string(++devices_));
        return std::make_shared<Service>(std::make_shared<CloudDatabaseAccess>(std::move(container)));
    }

    // The container of one device: on this test's cloud folder, which every
    // device shares. Tests on a server give each device its own asset folder.
    virtual std::shared_ptr<Container> OpenContainer(const std::string& /*device*/) {
        return std::make_shared<Container>(CloudFolder());
    }

    template <class T>
    static T Await(Task<T> task) {
        return Dispatcher::Main().RunUntilComplete(std::move(task));
    }

    // The zone the synchronisers share, as the database holds it.
    platform::cloudkit::RecordZoneID ZoneId() const {
        return {std::string(CloudKitServiceBase::ZoneName), std::string(platform::cloudkit::CurrentUserDefaultName)};
    }

    // The stored record of that name; null when there is none.
    RecordPtr Stored(const std::string& name) {
        RecordPtr found;
        Db().FetchRecord(RecordID{name, ZoneId()}, [&](RecordPtr record, auto) { found = std::move(record); });
        return found;
    }

    // Saves a record as another writer would; true on success.
    bool SaveRaw(RecordPtr record) {
        bool saved = false;
        Db().SaveRecord(std::move(record), [&](RecordPtr stored, auto error) { saved = stored && !error; });
        return saved;
    }

    // The text under the key; none when the key holds no text.
    static std::optional<std::string> TextAt(const RecordPtr& record, std::string_view key) {
        const auto* text = record ? record->GetIf<std::string>(key) : nullptr;
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }

    static void WriteFile(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path root_;
    std::shared_ptr<Container> container_;
    std::shared_ptr<CloudDatabaseAccess> access_;
    platform::core::Log::Sink previousSink_;
    std::vector<std::string> logged_;
    int devices_ = 0;
};

} // namespace cloudsync
