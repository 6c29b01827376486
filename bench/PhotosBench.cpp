// The photos page of a vehicle with 1,000 media rows over ten years, as a
// phone (390 pixels wide, three pixels a point) shows it: the first drawing
// of the page (its years, the first year's rows and their thumbnails through
// the thumbnail service) and one switch to another year, against reading the
// same rows with a hand-written query and writing the same grid markup by
// hand (and, for the first drawing, decoding and scaling the same files
// directly). A second drawing of the first year decodes nothing. A drop of
// one photo among the 1,000 writes only the rows whose place changed.
#include "BenchPictures.h"
#include "BenchRenderContext.h"
#include "BenchSupport.h"
#include "RatioReporter.h"

#include "head/app/ImageCache.h"
#include "head/app/SlideMenuHandler.h"
#include "head/app/ThumbnailService.h"
#include "head/renderers/VehiclePhotosPageRenderer.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/DateTime.h"
#include "platform/core/DependencyService.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Device.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/pages/VehiclePhotosPage.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelo::head::ImageCache;
using kelo::head::PictureSize;
using kelo::head::ThumbnailService;
using kelo::head::VehiclePhotosPageRenderer;
using platform::core::Guid;

// The checks below expect kRows / kYears photos for a chosen year, here 1000 / 10 = 100, so kRows
// has to stay a multiple of kYears.
constexpr int kRows = 1000;
constexpr int kYears = 10;
constexpr int kFirstYear = 2015;
// Only this many JPEG files are written; the media files of the 1,000 rows are hard links to them.
// Year and photo both follow from i % 10, so rows 0, 10, 20 and so on up to 990 all fall in 2015
// and all link to photo-0, each under its own path.
constexpr int kDistinctPhotos = 10;
constexpr double kPhoneWidth = 390;
constexpr double kPhoneScale = 3;

// Gives dates as plain ISO text and ignores the format number it is passed, so the dates shown do
// not depend on a locale or on user settings.
class PlainDates final : public kelo::IDateDisplayService {
public:
    std::string GetDateText(platform::core::DateTime date, int) override { return date.ToString("yyyy-MM-dd"); }
};

// The logbook of the run: one vehicle with 1,000 media rows, a hundred a
// year, each numbered in place and with its file in the vehicle's media folder.
class Photos {
public:
    // Built on the first call and kept until the program ends, so the benchmarks share one
    // logbook. Each of them reaches it before its timed loop, which keeps the filling of the
    // database out of the times.
    static Photos& Get() {
        static Photos instance;
        return instance;
    }
    const std::shared_ptr<kelo::VehicleModel>& Vehicle() const { return vehicle_; }
    const fs::path& Database() const { return database_; }

    // Runs at program exit, as the instance is static, and deletes the database, the photos and
    // their links together with the folder.
    ~Photos() {
        platform::core::DependencyService::Unregister<kelo::IDateDisplayService>();
        fs::remove_all(folder_);
    }

private:
    // The process id in the folder name keeps two runs at the same time apart. The folder is
    // emptied first because an earlier process may have had the same id and left its files.
    Photos() : folder_(fs::temp_directory_path() / ("kelo-photos-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "photos");
        platform::core::PlatformFolders::SetPersonal(folder_ / "personal");
        database_ = folder_ / "logbook.db3";
        // The context made below is given no path; the database path goes in through this file
        // service, so it has to be registered first.
        platform::core::DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(database_));
        platform::core::DependencyService::Register<kelo::IDateDisplayService>(std::make_shared<PlainDates>());
        std::vector<fs::path> photos;
        for (int i = 0; i < kDistinctPhotos; ++i) {
            photos.push_back(folder_ / "photos" / ("photo-" + std::to_string(i) + ".jpg"));
            // The stream is a temporary, so it is closed at the end of this statement and the
            // photo is complete on disk before anything links to it.
            std::ofstream(photos.back(), std::ios::binary) << bench::MakePhoto(i);
        }
        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = "Camper";
        context.Vehicle().Add(vehicle);
        for (int i = 0; i < kRows; ++i) {
            auto media = std::make_shared<kelo::RecordT16>();
            media->Id = Guid::NewGuid();
            media->VehicleId = vehicle->Id;
            // The row's id makes each name unique. Creating a hard link throws when the name is
            // already taken.
            media->Detail6 = "Photo_" + media->Id.ToString() + ".jpg";
            // HandGrid picks its rows by the literal 2 in this column, so the two have to agree or
            // the hand-written side finds no rows.
            media->Number1 = kelo::RecordT16ListViewModel::MediaKind;
            // Places run through all the years together: 2015 holds 0, 10, 20 and so on, not 0 to
            // 99.
            media->Number2 = i;
            // Row 13 gets year 2015 + 3, month 1 + 1 and day 1 + 13, so 2018-02-14. Days stop at
            // 28, which keeps the date valid in every month.
            media->Date1 = platform::core::DateTime(kFirstYear + i % kYears, 1 + i % 12, 1 + i % 28, 12, 0, 0);
            // These stamps end in 2024, so a stamp made during the run is later than all of them.
            // Photos_Reorder counts the written rows that way.
            media->ChangeStamp = media->Date1;
            context.RecordT16().Add(media);
            const fs::path file = kelo::AppPaths::MediaRootFolder() / vehicle->Id.ToString() /
                                  kelo::AppConstants::MediaFolderName / *media->Detail6;
            fs::create_directories(file.parent_path());
            // A link takes no space for the picture data, but it needs the media folder to be on
            // the same file system as the photos folder.
            fs::create_hard_link(photos[static_cast<std::size_t>(i % kDistinctPhotos)], file);
        }
        context.SaveChanges();
        vehicle_ = std::make_shared<kelo::VehicleModel>();
        vehicle_->SetId(vehicle->Id);
        vehicle_->SetName(vehicle->Name);
        // Width and scale are global settings, set here so that they hold before a page is drawn.
        // Hand_FirstRender works out its box from the same two constants.
        kelo::head::SlideMenuHandler::MainScreenWidth = kPhoneWidth;
        platform::forms::Device::SetScreenScale(kPhoneScale);
    }

    fs::path folder_;
    fs::path database_;
    std::shared_ptr<kelo::VehicleModel> vehicle_;
};

// The page as the screen first draws it, once its load has ended.
struct ShownPage {
    // Making the page calls Photos::Get(), so the services and screen settings stand before the
    // renderer is used. The first drawing is thrown away; the dispatcher then runs until the load
    // has ended, and the second drawing is the one kept.
    ShownPage() : page(Photos::Get().Vehicle()) {
        renderer.OnFirstRender(page);
        (void)renderer.Render(page, context);
        platform::async::Dispatcher::Main().RunUntilIdle();
        // Drops the addresses recorded by the drawing before the load, so that the list holds
        // those of the kept drawing alone.
        context.Urls.Asked.clear();
        html = platform::web::ToHtml(renderer.Render(page, context));
    }
    // A tap on the header's segment, then the drawing that follows it.
    void ChooseYear(int index) {
        platform::web::WebEvent event;
        event.type = platform::web::EventType::Tap;
        // Index 0 to kYears - 1 picks a single year; Photos_Reorder passes kYears, so
        // "segment-10", for all years together.
        event.key = "segment-" + std::to_string(index);
        renderer.OnEvent(page, event);
        platform::async::Dispatcher::Main().RunUntilIdle();
        context.Urls.Asked.clear();
        html = platform::web::ToHtml(renderer.Render(page, context));
    }
    kelo::VehiclePhotosPage page;
    VehiclePhotosPageRenderer renderer;
    bench::RecordingContext context;
    std::string html;
};

// The hand-written side: the year's rows by one query, each file looked for,
// and the grid's markup written as a string.
std::string HandGrid(SQLite::Database& db, const std::string& vehicle, int year, std::vector<fs::path>* files) {
    // One statement does the work of the page's load: the year is cut from the first four
    // characters of the stored date, and the rows come in the order of their places.
    SQLite::Statement query(db, "SELECT Id, Name, Description, Detail6, Date1 FROM RecordT16 WHERE VehicleId = ? AND "
                                "Number1 = 2 AND substr(Date1, 1, 4) = ? ORDER BY Number2, Date1");
    query.bind(1, vehicle);
    // Bound as text because substr gives text; SQLite would not find the text '2015' equal to the
    // integer 2015 here.
    query.bind(2, std::to_string(year));
    const fs::path folder = kelo::AppPaths::MediaRootFolder() / vehicle / kelo::AppConstants::MediaFolderName;
    std::string html = "<div class=\"k-collection-page\"><div class=\"k-collection k-layout k-layout-grid\">";
    int shown = 0;
    while (query.executeStep()) {
        const std::string key = query.getColumn(0).getString();
        const fs::path file = folder / query.getColumn(3).getString();
        if (!fs::exists(file)) continue;
        // Only Hand_FirstRender needs the paths, for decoding; the year switch passes null.
        if (files) files->push_back(file);
        // The counter goes up inside the address, after the check for the file, so the addresses
        // run 1, 2, 3 without a gap when a row is skipped.
        html += "<div class=\"k-collection-item\" id=\"k-e1-" + key + "\" data-key=\"" + key +
                "\" draggable=\"true\"><div class=\"k-photo-cell\"><img class=\"k-photo-image\" src=\"/t/" +
                std::to_string(++shown) + "?w=878&h=450\" alt=\"" + query.getColumn(1).getString() +
                "\" loading=\"lazy\"></div></div>";
    }
    return html + "</div></div>";
}

void Photos_FirstRender(benchmark::State& state) {
    Photos::Get();
    // Declared outside the loop because the service's callback holds a reference to it. It is
    // atomic so that the count stays right even if thumbnails are made on other threads.
    std::atomic<int> decodes{0};
    for (auto _ : state) {
        state.PauseTiming();
        // A new cache and service for each pass, made while the clock is stopped, so no thumbnail
        // is carried over from the pass before.
        auto cache = std::make_unique<ImageCache>();
        auto service = std::make_unique<ThumbnailService>(*cache, ThumbnailService::Options{},
                                                          [&](std::string_view bytes, PictureSize box) {
                                                              ++decodes;
                                                              return kelo::head::MakeThumbnail(bytes, box);
                                                          });
        state.ResumeTiming();
        auto shown = std::make_unique<ShownPage>();
        bench::RecordingContext context;
        (void)shown->renderer.Render(shown->page, context);
        const auto& asked = context.Urls.Asked;
        // RatioReporter passes over a run with an error, so a page that shows too few photos
        // cannot count as a fast one.
        if (asked.size() != static_cast<std::size_t>(kRows / kYears)) {
            state.SkipWithError("not every photo of the year has its thumbnail");
            break;
        }
        bool made = true;
        // Get stands on the left of && so that it is called for each file, even after an earlier
        // one has failed.
        for (const auto& [file, box] : asked) made = service->Get(file, box).What == ThumbnailService::Outcome::Made && made;
        if (!made) {
            state.SkipWithError("no thumbnail");
            break;
        }
        state.PauseTiming();
        // With the clock stopped, the same files are asked for again in the same boxes; the count
        // must not move, which shows that they came from what was kept.
        const int before = decodes.load();
        for (const auto& [file, box] : asked) (void)service->Get(file, box);
        if (decodes.load() != before) {
            state.SkipWithError("the second drawing decoded a photo");
            break;
        }
        state.counters["box_w"] = asked.front().second.Width;
        state.counters["box_h"] = asked.front().second.Height;
        // Taken down in reverse order, as the service was made over the cache, and before the
        // clock starts again.
        shown.reset();
        service.reset();
        cache.reset();
        state.ResumeTiming();
    }
}

void Hand_FirstRender(benchmark::State& state) {
    auto& photos = Photos::Get();
    // The box of a cell half the phone's width: 195 by 150 points at three pixels a point.
    const PictureSize box = VehiclePhotosPageRenderer::ThumbnailSizeFor(kPhoneWidth / 2, 150, kPhoneScale);
    // The two handles are made once, before the loop, so the time holds only decoding and scaling
    // and not the setup of the library.
    tjhandle decompressor = tjInitDecompress();
    tjhandle compressor = tjInitCompress();
    for (auto _ : state) {
        // Opened anew in each pass and timed, whereas Hand_YearSwitch keeps one connection for all
        // its passes.
        SQLite::Database db(photos.Database().string(), bench::OpenFlags);
        bench::OpenAsConnectionDoes(db);
        std::vector<fs::path> files;
        benchmark::DoNotOptimize(HandGrid(db, photos.Vehicle()->Id().ToString(), kFirstYear, &files));
        for (const auto& file : files)
            benchmark::DoNotOptimize(bench::DirectThumbnail(decompressor, compressor, bench::ReadFile(file), box).data());
    }
    tjDestroy(compressor);
    tjDestroy(decompressor);
}

void Photos_YearSwitch(benchmark::State& state) {
    ShownPage shown;
    int year = 0;
    for (auto _ : state) {
        // Goes 1, 2 and so on to 9, then 0. The page starts on its first year, so each tap chooses
        // a year other than the one shown.
        year = (year + 1) % kYears;
        shown.ChooseYear(year);
        if (shown.context.Urls.Asked.size() != static_cast<std::size_t>(kRows / kYears)) {
            state.SkipWithError("the year's photos are not shown");
            break;
        }
        benchmark::DoNotOptimize(shown.html.data());
    }
}

void Hand_YearSwitch(benchmark::State& state) {
    auto& photos = Photos::Get();
    SQLite::Database db(photos.Database().string(), bench::OpenFlags);
    bench::OpenAsConnectionDoes(db);
    int year = 0;
    for (auto _ : state) {
        // Takes the years in the same steps as Photos_YearSwitch, from 2016 on and back to 2015
        // after 2024.
        year = (year + 1) % kYears;
        benchmark::DoNotOptimize(HandGrid(db, photos.Vehicle()->Id().ToString(), kFirstYear + year, nullptr));
    }
}

// One photo dropped two places further on among the 1,000 of every year:
// three rows change their place, and only they are written (a fresh change
// stamp on each row written).
void Photos_Reorder(benchmark::State& state) {
    ShownPage shown;
    shown.ChooseYear(kYears);
    auto& viewModel = *shown.page.ViewModel();
    SQLite::Database db(Photos::Get().Database().string(), bench::OpenFlags);
    bench::OpenAsConnectionDoes(db);
    long long written = 0;
    for (auto _ : state) {
        // Read again in each pass, because the drop before it has changed the order.
        const auto items = viewModel.MediaItems().ToVector();
        if (items.size() != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("not every photo is shown");
            break;
        }
        state.PauseTiming();
        // The latest stamp before the drop is the mark that written rows are told by; reading it
        // is not timed.
        const std::string before = db.execAndGet("SELECT MAX(ChangeStamp) FROM RecordT16").getString();
        state.ResumeTiming();
        // The photo at index 500 goes to 502, and those at 501 and 502 each move up by one; the
        // other 997 stay where they are.
        auto dropping = shown.renderer.DropAsync(items[500]->Id(), items[502]->Id());
        // The dispatcher runs dry before Result is asked, since asking first could mean waiting
        // for work that this same thread has still to do.
        platform::async::Dispatcher::Main().RunUntilIdle();
        dropping.Result();
        state.PauseTiming();
        SQLite::Statement count(db, "SELECT COUNT(*) FROM RecordT16 WHERE ChangeStamp > ?");
        count.bind(1, before);
        (void)count.executeStep();
        written = count.getColumn(0).getInt64();
        state.ResumeTiming();
    }
    state.counters["rows_written"] = static_cast<double>(written);
}

// One pass for each of three repetitions, of which RatioReporter takes the median. Real time is
// used so that work on other threads and waiting for the disk count too.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
}

// Leaves the number of passes to the library, as a year switch is short and one pass alone would
// be a rough measure.
void ConfigureQuick(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(Photos_FirstRender)->Apply(Configure);
BENCHMARK(Hand_FirstRender)->Apply(Configure);
BENCHMARK(Photos_YearSwitch)->Apply(ConfigureQuick);
BENCHMARK(Hand_YearSwitch)->Apply(ConfigureQuick);
// Has no baseline and so no line in the closing table; its time and rows_written appear in the
// console report only.
BENCHMARK(Photos_Reorder)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    // The last two texts of each pair must match the registered function names exactly; a pair
    // whose name is not found is left out of the table without a message.
    bench::RatioReporter reporter("the photos page of 1,000 media rows over ten years (ms)", {
        {"first drawing with its thumbnails against a hand query, markup and direct decode", "Photos_FirstRender",
         "Hand_FirstRender"},
        {"one year switch against a hand query and markup", "Photos_YearSwitch", "Hand_YearSwitch"},
    });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
