/*
 * Gives photo tests a world of their own, in which picking and filing go through fakes registered
 * with DependencyService. SetUp points the personal folder at a new directory, registers the fakes
 * and stores one vehicle, and TearDown undoes the registrations and the folder in the opposite
 * order. A test calls PickPicture to write a file and queue it for the picker, then runs the code
 * under test. It checks the outcome through StoredPhotos for the rows, PhotoFiles and Read for the
 * disk, and the calls log for what the file service was asked to do.
 */
#pragma once

// The fixture of the vehicle photo tests: a running application over a
// fresh database and a fresh personal folder, a stored vehicle, the photo
// picker answering with a real picture file, and the personal folder's file
// service writing real files, with a delete that can be made to fail.
#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/IPersonalFolderFileService.h"
#include "shared/data/facades/IMediaPicker.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/VehicleModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

// A whole 1 x 1 PNG picture.
inline const std::string& TinyPicture() {
    // The length is passed because the data contains zero bytes: without it the string would end
    // at the first one, after 8 bytes. The literal is split before the c because a hex escape
    // takes in every hex digit that follows it.
    static const std::string bytes(
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
        "c\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82",
        67);
    return bytes;
}

// Hands out the next picked file once; null (cancelled) when none is set.
class FakeMediaPicker final : public kelo::IMediaPicker {
public:
    platform::async::Task<std::shared_ptr<kelo::PickedFile>> PickPhotoAsync() override {
        ++picks;
        // Taking the file also clears next, so a second pick without another PickPicture counts in
        // picks but answers null.
        co_return std::exchange(next, nullptr);
    }
    std::shared_ptr<kelo::PickedFile> next;
    int picks = 0;
};

// Writes and deletes real files below personal/Library; a delete fails while failDeletes holds.
class RecordingPersonalFiles final : public kelo::IPersonalFolderFileService {
public:
    platform::async::Task<> SaveToPersonalFolderAsync(std::string name, std::unique_ptr<std::istream> content,
                                                      std::string folder) override {
        const auto target = Folder(folder) / name;
        // The folder may not exist yet, and an ofstream does not create directories.
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out << content->rdbuf();
        // Logged after the write, while a delete is logged before it is tried.
        calls.push_back("save " + folder + "/" + name);
        co_return;
    }
    void DeleteFromPersonalFolder(const std::string& name, const std::string& folder) override {
        calls.push_back("delete " + folder + "/" + name);
        // Thrown before the remove, so a refused delete leaves its entry in calls and the file on
        // disk.
        if (failDeletes) throw platform::core::Exception("The disk refuses the delete");
        std::filesystem::remove(Folder(folder) / name);
    }

    std::vector<std::string> calls;
    bool failDeletes = false;

private:
    // Asks for the personal folder on each call, because this object is built as a fixture member
    // before SetUp sets that folder.
    static std::filesystem::path Folder(const std::string& folder) {
        return platform::core::PlatformFolders::Personal() / kelo::AppConstants::PersonalFolderFirstPart / folder;
    }
};

class VehiclePhotoTest : public ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter does so
        // for the tests within one process. The remove_all below clears what an earlier process
        // with the same id may have left.
        personal_ = std::filesystem::temp_directory_path() /
                    ("kelo-photos-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(personal_);
        std::filesystem::create_directories(personal_);
        platform::core::PlatformFolders::SetPersonal(personal_);
        kelo::AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        platform::core::DependencyService::Register<kelo::IMediaPicker>(picker);
        platform::core::DependencyService::Register<kelo::IPersonalFolderFileService>(files);

        auto record = std::make_shared<kelo::Vehicle>();
        record->Name = "Camper";
        (void)Await(facade.AddAsync(record));
        // Only the key and the name are carried over. Photos are stored under this key.
        vehicle = std::make_shared<kelo::VehicleModel>();
        vehicle->SetId(record->Id);
        vehicle->SetName(record->Name);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<kelo::IPersonalFolderFileService>();
        platform::core::DependencyService::Unregister<kelo::IMediaPicker>();
        kelo::AppResources::SetCulture(std::nullopt);
        // The folder setting is dropped before the directory is removed, so it does not go on
        // naming a deleted path.
        platform::core::PlatformFolders::SetPersonal({});
        std::filesystem::remove_all(personal_);
        ViewModelTest::TearDown();
    }

    // The owner's next pick: a real picture, where the platform's picker leaves its copy.
    std::filesystem::path PickPicture() {
        // Numbered picked-1.jpg, picked-2.jpg and so on, so a test can pick more than once. The
        // copy lies in the test's directory and goes with it if nothing removes it sooner.
        const auto copy = personal_ / ("picked-" + std::to_string(++pickedCount_) + ".jpg");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the picker offers it.
        std::ofstream(copy, std::ios::binary) << TinyPicture();
        picker->next = std::make_shared<kelo::PickedFile>(kelo::PickedFile{copy.filename().string(), copy.string()});
        return copy;
    }

    std::vector<std::shared_ptr<kelo::VehiclePhoto>> StoredPhotos() {
        return Await(facade.GetPhotosAsync(vehicle->Id(), false));
    }
    static std::filesystem::path PhotoFile(const std::string& name) { return kelo::AppPaths::PersonalPhotoFolder() / name; }
    static std::string Read(const std::filesystem::path& file) {
        // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty
        // string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The photo folder's files, by name.
    static std::vector<std::string> PhotoFiles() {
        std::vector<std::string> names;
        // The iteration order is unspecified, so compare counts or sort before comparing names.
        for (const auto& entry : std::filesystem::directory_iterator(kelo::AppPaths::PersonalPhotoFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    FakeServices services;
    // The pointers are const because these same objects are registered as services; a test changes
    // their fields, not the objects.
    const std::shared_ptr<FakeMediaPicker> picker = std::make_shared<FakeMediaPicker>();
    const std::shared_ptr<RecordingPersonalFiles> files = std::make_shared<RecordingPersonalFiles>();
    kelo::VehicleFacade facade;
    std::shared_ptr<kelo::VehicleModel> vehicle;

private:
    std::filesystem::path personal_;
    int pickedCount_ = 0;
};

} // namespace testsupport
