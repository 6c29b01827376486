#include "head/app/ThumbnailService.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace kelo::head {

namespace {

std::string CacheKey(const std::filesystem::path& file, const struct stat& info, PictureSize box) {
    const auto modified = static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec;
    return "thumbnail:" + std::to_string(box.Width) + "x" + std::to_string(box.Height) + ":"
           + std::to_string(info.st_size) + ":" + std::to_string(modified) + ":" + file.string();
}

} // namespace

ThumbnailService::ThumbnailService(ImageCache& cache, Options options, Maker maker)
    : cache_(cache), options_(options), maker_(std::move(maker)) {
    if (!maker_) throw platform::core::ArgumentNullException("maker");
    if (options_.Workers == 0) throw platform::core::ArgumentOutOfRangeException("options", "No worker");
    for (std::size_t i = 0; i < options_.Workers; ++i) workers_.emplace_back([this] { Work(); });
}

ThumbnailService::~ThumbnailService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& worker : workers_) worker.join();
    // Whoever still waits hears that it is too late.
    for (auto& job : waiting_) job.Done.set_value({Outcome::Busy, nullptr});
}

ThumbnailService::Result ThumbnailService::Get(const std::filesystem::path& file, PictureSize box) {
    if (box.Width < 1 || box.Width > MaxSide || box.Height < 1 || box.Height > MaxSide)
        throw platform::core::ArgumentOutOfRangeException("box", "A thumbnail's sides are 1 to 4096 pixels");
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {Outcome::Missing, nullptr};
    if (static_cast<std::uint64_t>(info.st_size) > options_.MaxFileBytes) return {Outcome::NotAPicture, nullptr};
    std::string key = CacheKey(file, info, box);
    if (auto image = cache_.GetImage(key)) return {Outcome::Made, std::move(image)};

    std::shared_future<Result> done;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = pending_.find(key); found != pending_.end()) {
            done = found->second;
        } else {
            if (stopping_ || waiting_.size() >= options_.MaxWaiting) return {Outcome::Busy, nullptr};
            Job& job = waiting_.emplace_back(Job{key, file, box, {}});
            done = job.Done.get_future().share();
            pending_.emplace(std::move(key), done);
        }
    }
    ready_.notify_one();
    if (done.wait_for(options_.MaxWait) != std::future_status::ready) return {Outcome::Busy, nullptr};
    return done.get();
}

void ThumbnailService::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        Result result = Make(job);
        if (result.Image) cache_.SetImage(result.Image, job.Key);
        {
            std::lock_guard lock(mutex_);
            pending_.erase(job.Key);
        }
        job.Done.set_value(std::move(result));
    }
}

ThumbnailService::Result ThumbnailService::Make(const Job& job) const {
    std::ifstream in(job.File, std::ios::binary | std::ios::ate);
    if (!in) return {Outcome::Missing, nullptr};
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    if (size > options_.MaxFileBytes) return {Outcome::NotAPicture, nullptr};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    try {
        if (auto image = maker_(bytes, job.Box)) return {Outcome::Made, std::move(image)};
    } catch (const std::exception& error) {
        platform::core::Log::Error("Making a thumbnail of " + job.File.string() + " failed: " + error.what());
    }
    return {Outcome::NotAPicture, nullptr};
}

} // namespace kelo::head
