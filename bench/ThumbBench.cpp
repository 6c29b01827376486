// Thumbnails of camera-sized photos through the program's path (file status,
// cache look-up, the worker queue, reading the file, the EXIF orientation,
// the scaled decode, fitting with cairo, the encode, the cache), against the
// same file read and the same scaled decode and encode written directly
// against libjpeg-turbo. And a cached thumbnail, which must cost no decode.
// And the hostile JPEGs the picture fuzzing found: the time and the peak
// memory of their refusal, against what the direct decode takes of both.
#include "BenchPictures.h"
#include "RatioReporter.h"

#include "head/app/ImageCache.h"
#include "head/app/ThumbnailService.h"
#include "head/app/Thumbnailer.h"
#include "support/HostilePictures.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

const std::vector<hostile::Finding>& Findings() {
    static const std::vector<hostile::Finding> findings = hostile::JpegFindings();
    return findings;
}

// The most memory a child process holds while it does the work once, beyond
// what a child that does nothing holds (MiB).
template <class Work>
double PeakMiB(const Work& work) {
    const auto peakOf = [](const auto& run) {
        const pid_t child = ::fork();
        if (child == 0) {
            run();
            ::_exit(0);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        return usage.ru_maxrss; // KiB
    };
    return static_cast<double>(peakOf(work) - peakOf([] {})) / 1024;
}

void Hostile_Ours(benchmark::State& state) {
    const auto& finding = Findings()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(finding.File);
    const auto make = [&] { benchmark::DoNotOptimize(kelo::head::MakeThumbnail(finding.Bytes, kBox)); };
    for (auto _ : state) make();
    state.counters["peak_MiB"] = PeakMiB(make);
}

// Plain TurboJPEG, as the thumbnails once were made: no limit, and on past warnings.
void Hostile_Direct(benchmark::State& state) {
    const auto& finding = Findings()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(finding.File);
    const auto make = [&] {
        tjhandle decompressor = tjInitDecompress();
        tjhandle compressor = tjInitCompress();
        benchmark::DoNotOptimize(bench::DirectThumbnail(decompressor, compressor, finding.Bytes, kBox));
        tjDestroy(compressor);
        tjDestroy(decompressor);
    };
    for (auto _ : state) make();
    state.counters["peak_MiB"] = PeakMiB(make);
}

void ConfigureHostile(benchmark::internal::Benchmark* family) {
    family->DenseRange(0, static_cast<int>(Findings().size()) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// One pass over the hundred photos per repetition.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMicrosecond)->Iterations(kPhotos)->Repetitions(5)->DisplayAggregatesOnly(true);
}

BENCHMARK(Thumbnail_Ours)->Apply(Configure);
BENCHMARK(Thumbnail_Direct)->Apply(Configure);
BENCHMARK(Thumbnail_CacheHit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(Hostile_Ours)->Apply(ConfigureHostile);
BENCHMARK(Hostile_Direct)->Apply(ConfigureHostile);

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioPair> pairs{
        {"made: ours against direct libjpeg-turbo", "Thumbnail_Ours", "Thumbnail_Direct"},
        {"cached (no decode) against direct libjpeg-turbo", "Thumbnail_CacheHit", "Thumbnail_Direct"},
    };
    for (std::size_t i = 0; i < Findings().size(); ++i) {
        const std::string arg = "/" + std::to_string(i);
        pairs.push_back({"refused " + Findings()[i].File + " (ms): ours against direct", "Hostile_Ours" + arg,
                         "Hostile_Direct" + arg});
    }
    bench::RatioReporter reporter("thumbnail of a 4000x3000 JPEG at 300x300 (us)", std::move(pairs));
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
