/*
 * Hands out thumbnails through a bounded queue that worker threads empty. A request checks the
 * box, reads the file's identity from its descriptor and looks in the image cache; failing that,
 * it joins the job under the same key or queues a new one, then waits on a shared future. Workers
 * take jobs from the front, read the file and run the maker outside the lock, then fill the cache.
 * mutex_ guards stopping_, waiting_ and pending_; the cache is used without it.
 */
#include "head/app/ThumbnailService.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <utility>

namespace kelo::head {

namespace {

// The path comes last because it alone may hold any text, colons included. A 1000-byte file in a
// 320 by 240 box gives "thumbnail:320x240:1000:", then the modification time in nanoseconds, a
// colon and the path.
std::string CacheKey(const std::filesystem::path& file, const struct stat& info, PictureSize box) {
    const auto modified = static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec;
    return "thumbnail:" + std::to_string(box.Width) + "x" + std::to_string(box.Height) + ":"
           + std::to_string(info.st_size) + ":" + std::to_string(modified) + ":" + file.string();
}

void CheckThumbnailBox(PictureSize box) {
    if (box.Width < 1 || box.Width > ThumbnailService::MaxSide || box.Height < 1 || box.Height > ThumbnailService::MaxSide)
        throw platform::core::ArgumentOutOfRangeException("box", "A thumbnail's sides are 1 to 4096 pixels");
}

} // namespace

ThumbnailService::ThumbnailService(ImageCache& cache, Options options, Maker maker)
    : cache_(cache), options_(options), maker_(std::move(maker)) {
    if (!maker_) throw platform::core::ArgumentNullException("maker");
    if (options_.Workers == 0) throw platform::core::ArgumentOutOfRangeException("options", "No worker");
    // The threads start in the body, when the members Work() uses have been built.
    for (std::size_t i = 0; i < options_.Workers; ++i) workers_.emplace_back([this] { Work(); });
}

ThumbnailService::~ThumbnailService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    // The workers must be joined before waiting_ is walked without the lock below; a job already
    // taken is finished first.
    for (auto& worker : workers_) worker.join();
    // Whoever still waits hears that it is too late.
    for (auto& job : waiting_) job.Done.set_value({Outcome::Busy, nullptr});
}

ThumbnailService::OpenFile::~OpenFile() {
    if (Descriptor >= 0) ::close(Descriptor);
}

ThumbnailService::Result ThumbnailService::Get(const std::filesystem::path& file, PictureSize box) {
    CheckThumbnailBox(box);
    OpenFile opened;
    opened.Descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened.Descriptor < 0) return {Outcome::Missing, nullptr};
    return Get(opened.Descriptor, file, box);
}

ThumbnailService::Result ThumbnailService::Get(int descriptor, const std::filesystem::path& file, PictureSize box) {
    CheckThumbnailBox(box);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return {Outcome::Missing, nullptr};
    if (static_cast<std::uint64_t>(info.st_size) > options_.MaxFileBytes) return {Outcome::NotAPicture, nullptr};
    std::string key = CacheKey(file, info, box);
    if (auto image = cache_.GetImage(key)) return {Outcome::Made, std::move(image)};

    std::shared_future<Result> done;
    {
        std::lock_guard lock(mutex_);
        // The same key is already queued or being made, so this caller shares its future and takes
        // no place in the queue.
        if (const auto found = pending_.find(key); found != pending_.end()) {
            done = found->second;
        } else {
            if (stopping_ || waiting_.size() >= options_.MaxWaiting) return {Outcome::Busy, nullptr};
            // The job may outlive the caller's descriptor.
            auto opened = std::make_shared<OpenFile>();
            opened->Descriptor = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
            if (opened->Descriptor < 0) return {Outcome::Busy, nullptr};
            Job& job = waiting_.emplace_back(Job{key, file, std::move(opened), box, {}});
            // The future is taken under the lock, before a worker can move the job out of the
            // queue. The job has its own copy of the key, so the key can be moved into pending_
            // next.
            done = job.Done.get_future().share();
            pending_.emplace(std::move(key), done);
        }
    }
    ready_.notify_one();
    // Running out of time cancels nothing: the job keeps its place, and a later call can join it.
    if (done.wait_for(options_.MaxWait) != std::future_status::ready) return {Outcome::Busy, nullptr};
    return done.get();
}

void ThumbnailService::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Stopping wins over queued jobs; the destructor answers those.
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        Result result = Make(job);
        // Cached before the key leaves pending_, so that a request arriving after the erase can
        // find the image. The erase drops only the map's copy of the future; waiting callers hold
        // their own and are answered last.
        if (result.Image) cache_.SetImage(result.Image, job.Key);
        {
            std::lock_guard lock(mutex_);
            pending_.erase(job.Key);
        }
        job.Done.set_value(std::move(result));
    }
}

ThumbnailService::Result ThumbnailService::Make(const Job& job) const {
    const int descriptor = job.Opened->Descriptor;
    struct stat info {};
    // Asked again because the file may have changed size while the job was queued.
    if (::fstat(descriptor, &info) != 0) return {Outcome::Missing, nullptr};
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    if (size > options_.MaxFileBytes) return {Outcome::NotAPicture, nullptr};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        // A duplicated descriptor shares its file offset with the caller's, so each read names its
        // own position. A short read continues at got; an end met early leaves fewer bytes, which
        // the resize trims.
        const auto n = ::pread(descriptor, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    // A std::exception from the maker counts as no picture; leaving the worker thread, it would
    // end the program.
    try {
        if (auto image = maker_(bytes, job.Box)) return {Outcome::Made, std::move(image)};
    } catch (const std::exception& error) {
        platform::core::Log::Error("Making a thumbnail of " + job.File.string() + " failed: " + error.what());
    }
    return {Outcome::NotAPicture, nullptr};
}

} // namespace kelo::head
