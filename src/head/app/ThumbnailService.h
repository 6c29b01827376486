#pragma once

#include "head/app/ImageCache.h"
#include "head/app/Thumbnailer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelo::head {

// Thumbnails of the owner's picture files, made on a few worker threads of
// its own and kept in an image cache under the file's identity (its path,
// size and modification time) and the box, so that a changed file gets a
// new thumbnail and a cached one costs no decode. A caller waits for its
// thumbnail a bounded time; when too many are waiting, or the wait runs
// out, it is told to come back later (a thumbnail still being made is
// cached when it is done). Thread-safe.
class ThumbnailService {
public:
    using Maker = std::function<std::shared_ptr<const CachedImage>(std::string_view bytes, PictureSize box)>;

    struct Options {
        std::size_t Workers = 2;
        std::size_t MaxWaiting = 64;                 // thumbnails not yet started
        std::chrono::milliseconds MaxWait{10000};    // how long one caller waits for its thumbnail
        std::uint64_t MaxFileBytes = 256ull << 20;   // larger files are not read
    };

    enum class Outcome { Made, Missing, NotAPicture, Busy };
    struct Result {
        Outcome What = Outcome::Missing;
        std::shared_ptr<const CachedImage> Image; // when made
    };

    // The box's sides are bounded by this.
    static constexpr int MaxSide = 4096;

    explicit ThumbnailService(ImageCache& cache) : ThumbnailService(cache, Options{}) {}
    ThumbnailService(ImageCache& cache, Options options, Maker maker = MakeThumbnail);
    ~ThumbnailService();
    ThumbnailService(const ThumbnailService&) = delete;
    ThumbnailService& operator=(const ThumbnailService&) = delete;

    // The thumbnail of the file fitted inside the box (sides 1 to MaxSide,
    // else core::ArgumentOutOfRangeException).
    Result Get(const std::filesystem::path& file, PictureSize box);
    // The same for a file opened already (the server opens it without
    // following a link): what is read is that file, whatever the path names
    // by now. The path names it in the cache and the log.
    Result Get(int descriptor, const std::filesystem::path& file, PictureSize box);

private:
    // A descriptor of the file of its own, closed with the last job that reads it.
    struct OpenFile {
        int Descriptor = -1;
        OpenFile() = default;
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        ~OpenFile();
    };
    struct Job {
        std::string Key;
        std::filesystem::path File;
        std::shared_ptr<OpenFile> Opened;
        PictureSize Box;
        std::promise<Result> Done;
    };

    void Work();
    Result Make(const Job& job) const;

    ImageCache& cache_;
    Options options_;
    Maker maker_;
    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
    std::deque<Job> waiting_;
    // The thumbnails waited for or being made, so that one asked for twice is made once.
    std::map<std::string, std::shared_future<Result>, std::less<>> pending_;
    std::vector<std::thread> workers_;
};

} // namespace kelo::head
