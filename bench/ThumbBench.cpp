// Thumbnails of camera-sized photos through the program's path (file status,
// cache look-up, the worker queue, reading the file, the EXIF orientation,
// the scaled decode, fitting with cairo, the encode, the cache), against the
// same file read and the same scaled decode and encode written directly
// against libjpeg-turbo. And a cached thumbnail, which must cost no decode.
#include "BenchPictures.h"
#include "RatioReporter.h"

#include "head/app/ImageCache.h"
#include "head/app/ThumbnailService.h"
#include "head/app/Thumbnailer.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::head::CachedImage;
using kelo::head::ImageCache;
using kelo::head::PictureSize;
using kelo::head::ThumbnailService;

constexpr int kPhotos = 100;
constexpr PictureSize kBox{300, 300};

// The photos, written once for the whole run and removed at its end.
class Photos {
public:
    Photos() : folder_(fs::temp_directory_path() / ("kelo-thumb-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        std::uintmax_t bytes = 0;
        for (int i = 0; i < kPhotos; ++i) {
            const auto path = folder_ / ("photo-" + std::to_string(i) + ".jpg");
            const std::string jpeg = bench::MakePhoto(i);
            std::ofstream(path, std::ios::binary) << jpeg;
            bytes += jpeg.size();
            paths_.push_back(path);
        }
        std::fprintf(stderr, "%d photos of %dx%d, %.1f MB each on average\n", kPhotos, bench::kPhotoWidth,
                     bench::kPhotoHeight, static_cast<double>(bytes) / kPhotos / 1e6);
    }
    ~Photos() { fs::remove_all(folder_); }
    const fs::path& operator[](std::size_t i) const { return paths_[i % paths_.size()]; }

private:
    fs::path folder_;
    std::vector<fs::path> paths_;
};

const Photos& ThePhotos() {
    static const Photos photos;
    return photos;
}

// --- The benchmarks ---------------------------------------------------------

void Thumbnail_Ours(benchmark::State& state) {
    const auto& photos = ThePhotos();
    // Room for one thumbnail: the next photo is never cached.
    ImageCache cache(1);
    ThumbnailService service(cache);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto made = service.Get(photos[next++], kBox);
        if (made.What != ThumbnailService::Outcome::Made) state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(made.Image->Bytes.data());
    }
}

void Thumbnail_Direct(benchmark::State& state) {
    const auto& photos = ThePhotos();
    tjhandle decompressor = tjInitDecompress();
    tjhandle compressor = tjInitCompress();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string thumbnail =
            bench::DirectThumbnail(decompressor, compressor, bench::ReadFile(photos[next++]), kBox);
        benchmark::DoNotOptimize(thumbnail.data());
    }
    tjDestroy(compressor);
    tjDestroy(decompressor);
}

void Thumbnail_CacheHit(benchmark::State& state) {
    const auto& photos = ThePhotos();
    ImageCache cache;
    std::atomic<int> decodes{0};
    ThumbnailService service(cache, {}, [&](std::string_view bytes, PictureSize box) {
        ++decodes;
        return kelo::head::MakeThumbnail(bytes, box);
    });
    service.Get(photos[0], kBox);
    decodes = 0;
    for (auto _ : state) {
        const auto made = service.Get(photos[0], kBox);
        benchmark::DoNotOptimize(made.Image.get());
    }
    state.counters["decodes"] = decodes.load();
}

// One pass over the hundred photos per repetition.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMicrosecond)->Iterations(kPhotos)->Repetitions(5)->DisplayAggregatesOnly(true);
}

BENCHMARK(Thumbnail_Ours)->Apply(Configure);
BENCHMARK(Thumbnail_Direct)->Apply(Configure);
BENCHMARK(Thumbnail_CacheHit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("thumbnail of a 4000x3000 JPEG at 300x300 (us)", {
        {"made: ours against direct libjpeg-turbo", "Thumbnail_Ours", "Thumbnail_Direct"},
        {"cached (no decode) against direct libjpeg-turbo", "Thumbnail_CacheHit", "Thumbnail_Direct"},
    });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
