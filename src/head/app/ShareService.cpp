/*
 * Hands the file to a tab under its bare name, which also replaces an empty title; a refusal is
 * only logged.
 */
#include "head/app/ShareService.h"

#include "head/app/TabEffects.h"
#include "platform/core/Log.h"

namespace kelo::head {

platform::async::Task<> ShareService::ShareFileAsync(ShareFileRequest request) {
    const std::string name = request.File.filename().string();
    if (!effects_->Share(request.File, name, request.Title.empty() ? name : request.Title))
        platform::core::Log::Warning("No tab took the shared file " + name);
    co_return;
}

} // namespace kelo::head
