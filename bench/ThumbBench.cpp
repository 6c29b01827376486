// Thumbnails of camera-sized photos through the program's path (file status,
// cache look-up, the worker queue, reading the file, the EXIF orientation,
// the scaled decode, fitting with cairo, the encode, the cache), against the
// same file read and the same scaled decode and encode written directly
// against libjpeg-turbo. And a cached thumbnail, which must cost no decode.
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
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr PictureSize kBox{300, 300};
constexpr int kQuality = 85; // as the program's thumbnails
constexpr int kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

// A photo-like picture: smooth light over the frame, a few shapes, and
// sensor noise, so that the file is as large as a camera's (about 3 MB).
std::string MakePhoto(int seed) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kPhotoWidth) * kPhotoHeight * 3);
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed) * 7919u;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = static_cast<int>(state & 31) - 16;
            const bool inShape = ((x / 500 + y / 375 + seed) % 3) == 0;
            unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
            const int base[3] = {x * 200 / kPhotoWidth + (inShape ? 40 : 0), y * 180 / kPhotoHeight + seed % 50,
                                 (x + y) * 120 / (kPhotoWidth + kPhotoHeight) + (inShape ? 0 : 60)};
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<unsigned char>(std::clamp(base[c] + noise, 0, 255));
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), kPhotoWidth, 0, kPhotoHeight, TJPF_RGB, &out, &size, TJSAMP_420, 92, 0);
    std::string jpeg(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

// The photos, written once for the whole run and removed at its end.
class Photos {
public:
    Photos() : folder_(fs::temp_directory_path() / ("kelo-thumb-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        std::uintmax_t bytes = 0;
        for (int i = 0; i < kPhotos; ++i) {
            const auto path = folder_ / ("photo-" + std::to_string(i) + ".jpg");
            const std::string jpeg = MakePhoto(i);
            std::ofstream(path, std::ios::binary) << jpeg;
            bytes += jpeg.size();
            paths_.push_back(path);
        }
        std::fprintf(stderr, "%d photos of %dx%d, %.1f MB each on average\n", kPhotos, kPhotoWidth, kPhotoHeight,
                     static_cast<double>(bytes) / kPhotos / 1e6);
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

// --- The hand-written side --------------------------------------------------

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The smallest decoder scale that still covers the fitted size, the decode
// at that scale and its encode, with one decompressor and one compressor.
std::string DirectThumbnail(tjhandle decompressor, tjhandle compressor, const std::string& jpeg) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    tjDecompressHeader3(decompressor, bytes, jpeg.size(), &width, &height, &subsampling, &colourspace);
    const double fit = std::min({1.0, static_cast<double>(kBox.Width) / width, static_cast<double>(kBox.Height) / height});
    const int wantedWidth = static_cast<int>(width * fit + 0.5);
    const int wantedHeight = static_cast<int>(height * fit + 0.5);
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor scale{1, 1};
    for (int i = 0; i < count; ++i) {
        const auto f = factors[i];
        if (f.num <= f.denom && TJSCALED(width, f) >= wantedWidth && TJSCALED(height, f) >= wantedHeight
            && TJSCALED(width, f) < TJSCALED(width, scale))
            scale = f;
    }
    const int scaledWidth = TJSCALED(width, scale);
    const int scaledHeight = TJSCALED(height, scale);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(scaledWidth) * scaledHeight * 4);
    tjDecompress2(decompressor, bytes, jpeg.size(), pixels.data(), scaledWidth, 0, scaledHeight, kPixelFormat, 0);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, pixels.data(), scaledWidth, 0, scaledHeight, kPixelFormat, &out, &size, TJSAMP_420, kQuality,
                0);
    std::string encoded(reinterpret_cast<char*>(out), size);
    tjFree(out);
    return encoded;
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
        const std::string thumbnail = DirectThumbnail(decompressor, compressor, ReadFile(photos[next++]));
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
