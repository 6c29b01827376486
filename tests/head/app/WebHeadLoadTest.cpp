// Eight tabs tap one button a thousand times each over loopback, against the
// real server, screen and render pump: every tap counts exactly once, all
// tabs end on the same screen, and a second round leaves the heap as it was.
// And a picture on screen is served as a thumbnail through the same server.
#include "WebHeadFixture.h"

#include "platform/forms/Image.h"
#include "platform/web/render/Html.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using namespace std::chrono_literals;

constexpr int kTabs = 8;
constexpr int kTapsPerTab = 1000;
// The client queues events while one batch is in flight; a batch of this many
// is what a fast owner makes in one round trip.
constexpr int kBatch = 25;

// Bytes the program holds on the heap now (the sanitizer's count in
// sanitized builds, whose freed memory sits in quarantine for a while).
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// One tab's event stream, read as the client does: each render replaces the
// regions it names, and an empty region is gone. Only the merged screen is
// kept, so the reader's own memory stays flat.
class TabStream {
public:
    TabStream(int port, httplib::Headers headers, std::string tab) {
        thread_ = std::thread([this, port, headers = std::move(headers), tab = std::move(tab)] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30, 0);
            // As the browser does, a stream that missed a
            // push, or that the server ended (a write that stalls under load
            // ends it), opens again and gets the whole screen.
            do {
                resync_ = false;
                buffer_.clear();
                ++opened_;
                const auto result = client.Get(
                    "/events?tab=" + tab, headers,
                    [this](const httplib::Response& response) {
                        lastStatus_ = response.status;
                        return true;
                    },
                    [this](const char* data, std::size_t size) {
                        buffer_.append(data, size);
                        for (auto end = buffer_.find("\n\n"); end != std::string::npos && !resync_; end = buffer_.find("\n\n")) {
                            Take(buffer_.substr(0, end));
                            buffer_.erase(0, end + 2);
                        }
                        return !closing_ && !resync_;
                    });
                if (!result) lastError_ = static_cast<int>(result.error());
                // A stream the server ended or refused is not asked for again at once.
                if (!resync_ && !closing_) std::this_thread::sleep_for(10ms);
            } while (!closing_);
        });
    }
    ~TabStream() {
        closing_ = true;
        thread_.join();
    }

    std::map<std::string, std::string> Screen() {
        std::lock_guard lock(mutex_);
        return screen_;
    }
    bool RevisionWentBack() {
        std::lock_guard lock(mutex_);
        return revisionWentBack_;
    }
    // What the stream went through, for a failure's message.
    std::string Report() {
        std::lock_guard lock(mutex_);
        return "last revision " + std::to_string(lastRev_) + ", opened " + std::to_string(opened_) +
               " times, last status " + std::to_string(lastStatus_) + ", last error " + std::to_string(lastError_);
    }

private:
    void Take(const std::string& event) {
        if (!event.starts_with("event: render\ndata: ")) return;
        const auto message = nlohmann::json::parse(event.substr(event.find("data: ") + 6));
        std::lock_guard lock(mutex_);
        const auto rev = message.at("rev").get<std::uint64_t>();
        // A push builds on the revision before it; a stream that missed one starts again.
        if (message.contains("base") && message.at("base").get<std::uint64_t>() != lastRev_) {
            resync_ = true;
            return;
        }
        // A reconnect's full render repeats the last revision; nothing older may come.
        revisionWentBack_ = revisionWentBack_ || rev < lastRev_;
        lastRev_ = rev;
        for (const auto& [id, html] : message.at("regions").items()) {
            if (html.get<std::string>().empty()) screen_.erase(id);
            else screen_[id] = html.get<std::string>();
        }
        // The elements drawn again come as patches, each in place of the element of its id.
        for (const auto& patch : message.value("patches", nlohmann::json::array())) {
            const auto id = patch.at(0).get<std::string>();
            bool found = false;
            for (auto& [region, html] : screen_) {
                found = platform::web::ReplaceElement(html, id, patch.at(1).get<std::string>());
                if (found) break;
            }
            if (!found) {
                resync_ = true;
                return;
            }
        }
    }

    std::string buffer_;
    std::atomic<bool> closing_ = false;
    bool resync_ = false;
    std::mutex mutex_;
    std::map<std::string, std::string> screen_;
    std::uint64_t lastRev_ = 0;
    std::atomic<int> opened_ = 0;
    std::atomic<int> lastStatus_ = 0;
    std::atomic<int> lastError_ = 0;
    bool revisionWentBack_ = false;
    std::thread thread_;
};

class WebHeadLoadTest : public testsupport::WebHeadFixture {
protected:
    // Each tab posts its taps in order, one batch in flight; every fifth
    // batch is sent twice, as a client does when an answer is lost.
    void Round(const httplib::Headers& headers, std::uint64_t firstSeq, int expectedTaps) {
        const std::string id = platform::web::Screen::ElementId(*button);
        // What each failed post got: its status, or the client's error.
        std::mutex failedMutex;
        std::vector<std::string> failed;
        std::atomic<int> finished = 0;
        std::vector<std::thread> tabs;
        for (int t = 0; t < kTabs; ++t) {
            tabs.emplace_back([&, t] {
                auto client = Client();
                for (int sent = 0; sent < kTapsPerTab; sent += kBatch) {
                    auto batch = nlohmann::json{{"tab", "tab-" + std::to_string(t)}, {"events", nlohmann::json::array()}};
                    for (int i = 0; i < kBatch; ++i)
                        batch["events"].push_back({{"seq", firstSeq + sent + i}, {"t", "tap"}, {"id", id}});
                    const auto body = batch.dump();
                    for (int attempt = (sent / kBatch) % 5 == 0 ? 2 : 1; attempt > 0; --attempt) {
                        const auto answer = client.Post("/events", headers, body, "application/json");
                        if (answer && answer->status == 202) continue;
                        std::lock_guard lock(failedMutex);
                        failed.push_back(answer ? "status " + std::to_string(answer->status)
                                                : "error " + httplib::to_string(answer.error()));
                    }
                }
                ++finished;
            });
        }
        const bool done = PumpUntil([&] { return finished == kTabs && taps >= expectedTaps; });
        for (auto& tab : tabs) tab.join();
        ASSERT_TRUE(done) << "the round did not finish in time; taps: " << taps;
        EXPECT_TRUE(failed.empty()) << failed.size() << " posts failed, the first with " << failed.front();
    }

};

TEST_F(WebHeadLoadTest, EightTabsTappingTogetherCountEveryTapOnceAndEndOnOneScreen) {
    const auto headers = SignIn();
    std::vector<std::unique_ptr<TabStream>> streams;
    for (int t = 0; t < kTabs; ++t)
        streams.push_back(std::make_unique<TabStream>(head->Port(), headers, "tab-" + std::to_string(t)));

    const auto screensShow = [&](int count) -> testing::AssertionResult {
        const std::string text = ">" + std::to_string(count) + "</span>";
        const auto shows = [&](TabStream& stream) { return stream.Screen()["page"].find(text) != std::string::npos; };
        if (PumpUntil([&] { return std::ranges::all_of(streams, [&](auto& stream) { return shows(*stream); }); }))
            return testing::AssertionSuccess();
        auto failure = testing::AssertionFailure() << "not every tab shows " << count << ":";
        for (std::size_t t = 0; t < streams.size(); ++t)
            if (!shows(*streams[t])) failure << "\n  tab " << t << ": " << streams[t]->Report();
        return failure;
    };

    Round(headers, 1, kTabs * kTapsPerTab);
    ASSERT_EQ(taps, kTabs * kTapsPerTab);
    ASSERT_TRUE(screensShow(taps));
    mainThread.RunUntilIdle();
    const std::size_t heapAfterFirst = LiveHeapBytes();

    Round(headers, kTapsPerTab + 1, 2 * kTabs * kTapsPerTab);
    ASSERT_EQ(taps, 2 * kTabs * kTapsPerTab);
    ASSERT_TRUE(screensShow(taps));
    mainThread.RunUntilIdle();
    const std::size_t heapAfterSecond = LiveHeapBytes();

    const auto first = streams.front()->Screen();
    for (auto& stream : streams) {
        EXPECT_EQ(stream->Screen(), first);
        EXPECT_FALSE(stream->RevisionWentBack());
    }
    // Eight thousand more events may not leave even a few bytes each behind.
    EXPECT_LT(heapAfterSecond, heapAfterFirst + 256 * 1024)
        << "before: " << heapAfterFirst << ", after: " << heapAfterSecond;
}

TEST_F(WebHeadLoadTest, APictureOnScreenIsServedAsAThumbnailOfTheAskedSize) {
    std::vector<unsigned char> grey(400 * 300 * 3, 128);
    tjhandle compressor = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(compressor, grey.data(), 400, 0, 300, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0), 0);
    std::ofstream(Personal() / "photo.jpg", std::ios::binary).write(reinterpret_cast<char*>(jpeg), static_cast<std::streamsize>(size));
    tjFree(jpeg);
    tjDestroy(compressor);

    auto image = std::make_shared<platform::forms::Image>();
    image->SetSource(platform::forms::ImageSource::FromFile((Personal() / "photo.jpg").string()));
    auto stack = std::make_shared<platform::forms::StackLayout>();
    stack->Children().Add(image);
    page->SetContent(stack);
    const auto headers = SignIn();
    TabStream stream(head->Port(), headers, "tab-1");
    std::string id;
    ASSERT_TRUE(PumpUntil([&] {
        head->Pump();
        const auto shown = stream.Screen()["page"];
        const auto at = shown.find("src=\"/f/");
        if (at != std::string::npos) id = shown.substr(at + 8, 32);
        return !id.empty();
    }, 10s));

    const auto thumbnail = Client().Get("/t/" + id + "?w=100&h=100", headers);
    ASSERT_TRUE(thumbnail);
    ASSERT_EQ(thumbnail->status, 200);
    EXPECT_EQ(thumbnail->get_header_value("Content-Type"), "image/jpeg");
    tjhandle decompressor = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    EXPECT_EQ(tjDecompressHeader3(decompressor, reinterpret_cast<const unsigned char*>(thumbnail->body.data()),
                                  thumbnail->body.size(), &width, &height, &subsampling, &colourspace),
              0);
    tjDestroy(decompressor);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 75);

    // Off the screen, its address serves nothing any more.
    stack->Children().Clear();
    ASSERT_TRUE(PumpUntil([&] {
        head->Pump();
        return stream.Screen()["page"].find("/f/") == std::string::npos;
    }, 10s));
    EXPECT_EQ(Client().Get("/t/" + id + "?w=100&h=100", headers)->status, 404);
}

} // namespace
