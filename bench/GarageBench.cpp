// The garage of 200 vehicles, each with a 4000x3000 JPEG cover, as a phone
// (390 pixels wide, three pixels a point) first shows it: the garage page's
// load of the vehicles, the drawing of its cards, and every card's
// thumbnail through the thumbnail service the browser's /t/ addresses
// reach, against decoding and scaling the same 200 files directly with
// libjpeg-turbo to the same box. A second drawing of the same garage must
// decode nothing: its thumbnails come from the cache. The resident memory
// of the run after the first garage is reported too.
#include "BenchPictures.h"
#include "BenchRenderContext.h"
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "head/app/ImageCache.h"
#include "head/app/LayoutFactories.h"
#include "head/app/SlideMenuHandler.h"
#include "head/app/ThumbnailService.h"
#include "head/renderers/GaragePageRenderer.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/DependencyService.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "platform/forms/Page.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/data/AppDbContext.h"
#include "shared/pages/GaragePage.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::head::CachedImage;
using kelo::head::GaragePageRenderer;
using kelo::head::ImageCache;
using kelo::head::PictureSize;
using kelo::head::ThumbnailService;
using platform::core::Guid;

constexpr int kVehicles = 200;
// Distinct photos; the covers are hard links to them, so each cover is a
// file of its own for the cache while the disk holds only these.
constexpr int kDistinctPhotos = 10;
constexpr double kPhoneWidth = 390;
constexpr double kPhoneScale = 3;

// The logbook of the run: the vehicles with a media row each as their
// cover, and the cover files in each vehicle's media folder.
class Garage {
public:
    static Garage& Get() {
        static Garage instance;
        return instance;
    }
    const std::vector<fs::path>& Covers() const { return covers_; }

    ~Garage() { fs::remove_all(folder_); }

private:
    Garage() : folder_(fs::temp_directory_path() / ("kelo-garage-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "photos");
        platform::core::PlatformFolders::SetPersonal(folder_ / "personal");
        platform::core::DependencyService::Register<kelo::IFileService>(
            std::make_shared<bench::FileService>(folder_ / "logbook.db3"));
        std::vector<fs::path> photos;
        for (int i = 0; i < kDistinctPhotos; ++i) {
            photos.push_back(folder_ / "photos" / ("photo-" + std::to_string(i) + ".jpg"));
            std::ofstream(photos.back(), std::ios::binary) << bench::MakePhoto(i);
        }
        kelo::AppDbContext context;
        for (int i = 0; i < kVehicles; ++i) {
            auto vehicle = std::make_shared<kelo::Vehicle>();
            vehicle->Id = Guid::NewGuid();
            vehicle->Name = "Vehicle " + std::to_string(i + 1);
            vehicle->Number1 = 2000 + i % 25;
            auto cover = std::make_shared<kelo::RecordT16>();
            cover->Id = Guid::NewGuid();
            cover->VehicleId = vehicle->Id;
            cover->Detail6 = "Photo_" + cover->Id.ToString() + ".jpg";
            cover->Number1 = 2;
            vehicle->Guid1 = cover->Id;
            context.Vehicle().Add(vehicle);
            context.RecordT16().Add(cover);
            const fs::path file = kelo::AppPaths::MediaRootFolder() / vehicle->Id.ToString() /
                                  kelo::AppConstants::MediaFolderName / *cover->Detail6;
            fs::create_directories(file.parent_path());
            fs::create_hard_link(photos[static_cast<std::size_t>(i % kDistinctPhotos)], file);
            covers_.push_back(file);
        }
        context.SaveChanges();
        kelo::head::SlideMenuHandler::MainScreenWidth = kPhoneWidth;
        platform::forms::Device::SetScreenScale(kPhoneScale);
    }

    fs::path folder_;
    std::vector<fs::path> covers_;
};

// The garage page drawn once its vehicles are loaded; the cards' thumbnail requests.
std::vector<std::pair<fs::path, PictureSize>> DrawGarage(kelo::GaragePage& page, GaragePageRenderer& renderer) {
    bench::RecordingContext context;
    // As the screen draws a page it shows for the first time.
    renderer.OnFirstRender(page);
    (void)renderer.Render(page, context);
    platform::async::Dispatcher::Main().RunUntilIdle();
    context.Urls.Asked.clear();
    (void)renderer.Render(page, context);
    return std::move(context.Urls.Asked);
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void Garage_FirstRender(benchmark::State& state) {
    Garage::Get();
    std::atomic<int> decodes{0};
    for (auto _ : state) {
        state.PauseTiming();
        // A new program's cache: every thumbnail is made.
        auto cache = std::make_unique<ImageCache>();
        auto service = std::make_unique<ThumbnailService>(*cache, ThumbnailService::Options{},
                                                          [&](std::string_view bytes, PictureSize box) {
                                                              ++decodes;
                                                              return kelo::head::MakeThumbnail(bytes, box);
                                                          });
        state.ResumeTiming();
        kelo::GaragePage page;
        GaragePageRenderer renderer;
        const auto asked = DrawGarage(page, renderer);
        // A run that fails leaves the loop at once: the timer's state is the library's then.
        if (asked.size() != static_cast<std::size_t>(kVehicles)) {
            state.SkipWithError("not every card has its cover");
            break;
        }
        bool made = true;
        for (const auto& [file, box] : asked) made = service->Get(file, box).What == ThumbnailService::Outcome::Made && made;
        if (!made) {
            state.SkipWithError("no thumbnail");
            break;
        }
        state.PauseTiming();
        // A second drawing of the same garage comes from the cache.
        const int before = decodes.load();
        kelo::GaragePage again;
        GaragePageRenderer second;
        for (const auto& [file, box] : DrawGarage(again, second)) (void)service->Get(file, box);
        if (decodes.load() != before) {
            state.SkipWithError("the second drawing decoded a photo");
            break;
        }
        state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
        if (!asked.empty()) {
            state.counters["box_w"] = asked.front().second.Width;
            state.counters["box_h"] = asked.front().second.Height;
        }
        service.reset();
        cache.reset();
        state.ResumeTiming();
    }
}

void Garage_DirectDecode(benchmark::State& state) {
    const auto& covers = Garage::Get().Covers();
    const PictureSize box = GaragePageRenderer::ThumbnailSizeFor(
        kPhoneWidth * kelo::head::AdaptiveGridLayoutFactory::AdaptiveItemFraction(kPhoneWidth),
        GaragePageRenderer::CardHeight, kPhoneScale);
    tjhandle decompressor = tjInitDecompress();
    tjhandle compressor = tjInitCompress();
    for (auto _ : state)
        for (const auto& cover : covers)
            benchmark::DoNotOptimize(bench::DirectThumbnail(decompressor, compressor, bench::ReadFile(cover), box).data());
    tjDestroy(compressor);
    tjDestroy(decompressor);
}

void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(Garage_FirstRender)->Apply(Configure);
BENCHMARK(Garage_DirectDecode)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("the garage of 200 vehicles with 4000x3000 covers (ms)", {
        {"first render with its thumbnails against direct decode and scale", "Garage_FirstRender", "Garage_DirectDecode"},
    });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
