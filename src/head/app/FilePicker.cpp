#include "head/app/FilePicker.h"

#include "head/app/TabEffects.h"
#include "platform/core/Guid.h"
#include "platform/web/render/PickerSheet.h"
#include "shared/app/AppResources.h"

#include <filesystem>
#include <utility>

namespace kelo::head {

namespace {

// An upload address no other page can guess.
std::string NewPickId() { return "p" + platform::core::Guid::NewGuid().ToString(); }

} // namespace

FilePicker::FilePicker(platform::web::HttpServer& server, platform::web::PickerSheet& sheet, TabEffects& effects,
                       std::function<void()> redraw)
    : server_(server), sheet_(sheet), effects_(effects), redraw_(std::move(redraw)) {}

platform::async::Task<FilePicker::Result> FilePicker::PickAsync(Request request) {
    // A newer pick ends the pending one: its caller gets nothing. (Again
    // when that caller starts a pick of its own at once.)
    while (!pending_.empty()) Finish(pending_, Result());
    const std::string pickId = NewPickId();
    pending_ = pickId;
    completion_ = platform::async::TaskCompletionSource<Result>();
    auto task = completion_.Task();

    const bool multiple = request.Limits.maxFiles > 1;
    server_.ExpectUpload(pickId, request.Limits, [this, pickId](std::vector<platform::web::UploadedFile> files) {
        if (pickId != pending_) {
            // Ended while its files were on the way.
            for (const auto& file : files) std::filesystem::remove(file.path);
            return;
        }
        Finish(pickId, std::move(files));
    });
    sheet_.Show({pickId, std::move(request.Title), std::move(request.Accept), multiple, request.Capture,
                 AppResources::PickerChooseText(), AppResources::CancelButtonText(), AppResources::PickerTooLargeText(),
                 AppResources::PickerUnsupportedText(), AppResources::PickerFailedText()},
                [this, pickId] { Finish(pickId, Result()); });
    effects_.Send("open-picker", {{"pick", pickId}});
    redraw_();
    return task;
}

void FilePicker::Finish(std::string pickId, Result result) {
    if (pickId != pending_) return;
    pending_.clear();
    server_.CancelUpload(pickId);
    sheet_.Close(pickId);
    redraw_();
    // Moved out first: the caller's continuation may start the next pick.
    auto completion = std::move(completion_);
    completion_ = platform::async::TaskCompletionSource<Result>();
    completion.TrySetResult(std::move(result));
}

} // namespace kelo::head
