#pragma once

// The picker sheet against a real server: files come in through the upload
// endpoint as a browser sends them. Test pictures are made here.
#include "head/app/DataFolder.h"
#include "head/app/FilePicker.h"
#include "head/app/TabEffects.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/PickerSheet.h"
#include "platform/web/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// A PNG of one colour, with some transparency.
std::string PngPicture(int width, int height);
// A grey JPEG; with a date ("YYYY:MM:DD hh:mm:ss"), an EXIF block that says when it was taken.
std::string JpegPicture(int width, int height, const char* takenAt = nullptr);
std::string ReadFile(const std::filesystem::path& file);

// Sniffed as a JPEG, but no picture.
inline const std::string kJpegHead = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j');

class PickerServicesTest : public testsupport::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The record folders are served as the program serves them.
        auto options = Options();
        for (auto& folder : kelo::head::RecordFolders(Personal())) options.fileRoots.push_back(std::move(folder));
        StartServer(std::move(options));
        headers = SignedInHeaders();
        effects.Attach(server.get());
        picker = std::make_shared<kelo::head::FilePicker>(*server, sheet, effects, [this] { ++redraws; });
    }
    void TearDown() override {
        picker.reset();
        effects.Attach(nullptr);
        ServerFixture::TearDown();
    }

    std::string ShownPick() const { return sheet.Shown() ? sheet.Shown()->Id : std::string(); }

    // Status of the upload to the shown pick, or to the one given.
    int Upload(const httplib::MultipartFormDataItems& items) { return Upload(ShownPick(), items); }
    int Upload(const std::string& pick, const httplib::MultipartFormDataItems& items) {
        const auto response = Client().Post(("/upload/" + pick).c_str(), headers, items);
        return response ? response->status : 0;
    }

    bool CancelSheet() {
        platform::web::WebEvent event;
        event.type = platform::web::EventType::PickCancel;
        event.id = ShownPick();
        return sheet.Cancel(event);
    }

    template <class T>
    T Finished(platform::async::Task<T>& task) {
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
        return std::move(task).Result();
    }

    httplib::Headers headers;
    kelo::head::TabEffects effects;
    platform::web::PickerSheet sheet;
    std::shared_ptr<kelo::head::FilePicker> picker;
    int redraws = 0;
};

} // namespace testsupport
