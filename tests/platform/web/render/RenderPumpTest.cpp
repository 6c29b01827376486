#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/web/render/RenderPump.h"

namespace {

using namespace platform::forms;
using platform::web::Region;

// Keeps what was pushed: per push, the revision and the ids of the regions.
class RecordingSink final : public platform::web::IRegionSink {
public:
    void Push(std::uint64_t rev, const std::vector<Region>& changed) override {
        std::vector<std::string> ids;
        for (const Region& region : changed) ids.push_back(region.Id + (region.Html.empty() ? " (gone)" : ""));
        pushes.push_back({rev, ids});
    }
    std::vector<std::pair<std::uint64_t, std::vector<std::string>>> pushes;
};

class RenderPumpTest : public webtest::WebRenderTest {
protected:
    RecordingSink sink;
    platform::web::RenderPump pump{screen, sink, platform::async::Dispatcher::Main()};
};

TEST_F(RenderPumpTest, OnlyChangedRegionsArePushed) {
    auto label = std::make_shared<Label>();
    stack->Children().Add(label);
    pump.Pump();
    ASSERT_EQ(sink.pushes.size(), 1u);
    EXPECT_EQ(sink.pushes[0].second, (std::vector<std::string>{"chrome", "page"}));

    pump.Pump();
    EXPECT_EQ(sink.pushes.size(), 1u) << "nothing changed, nothing pushed";

    label->SetText("1 200 km");
    pump.Pump();
    ASSERT_EQ(sink.pushes.size(), 2u);
    EXPECT_EQ(sink.pushes[1], (std::pair<std::uint64_t, std::vector<std::string>>{2, {"page"}}));

    platform::async::Dispatcher::Main().RunUntilComplete(app->PushModalAsync(std::make_shared<ContentPage>()));
    pump.Pump();
    EXPECT_EQ(sink.pushes.back().second, std::vector<std::string>{"modal-1"});
    platform::async::Dispatcher::Main().RunUntilComplete(app->PopModalAsync());
    pump.Pump();
    EXPECT_EQ(sink.pushes.back().second, std::vector<std::string>{"modal-1 (gone)"});

    // A reconnecting tab gets everything, as it is.
    const auto full = pump.Full();
    ASSERT_EQ(full.size(), 2u);
    EXPECT_NE(full[1].Html.find("1 200 km"), std::string::npos);
}

TEST_F(RenderPumpTest, SeveralChangesInOneTurnGoOutAsOnePush) {
    auto entry = std::make_shared<Entry>();
    auto label = std::make_shared<Label>();
    stack->Children().Add(entry);
    stack->Children().Add(label);
    pump.Pump();
    const std::size_t before = sink.pushes.size();

    // Each event asks for a render; the label follows the entry meanwhile.
    entry->TextChanged.Add([&](InputView&, const TextChangedEventArgs& args) { label->SetText(args.NewTextValue); });
    for (const char* text : {"D", "Di", "Die", "Diesel"}) {
        auto event = EventFor(*entry, "text");
        event.text = text;
        EXPECT_TRUE(pump.Apply(event));
    }
    EXPECT_EQ(sink.pushes.size(), before) << "nothing is rendered before the dispatcher runs";
    platform::async::Dispatcher::Main().RunUntilIdle();
    ASSERT_EQ(sink.pushes.size(), before + 1);
    EXPECT_EQ(sink.pushes.back().second, std::vector<std::string>{"page"});
    EXPECT_NE(RegionHtml("page").find(">Diesel</span>"), std::string::npos);
}

} // namespace

namespace {

// The browser's side of a splice, on UTF-16 code units.
std::u16string Utf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t point = lead;
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > 1) point = lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (point > 0xFFFF) {
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

TEST(RegionSpliceTest, ASmallChangeIsSplicedOnCharacterBoundariesInUtf16Units) {
    struct Case {
        const char* name;
        std::string before, after;
    };
    const std::string rows = "<li>Öl wechseln 🚗</li><li>Reifen</li><li>Bremsen ü</li><li>Zündkerzen</li>";
    const std::vector<Case> cases = {
        {"a text in the middle", "<ul>" + rows + "<li>Ä</li>" + rows + "</ul>", "<ul>" + rows + "<li>Ö</li>" + rows + "</ul>"},
        {"a row added", "<ul>" + rows + rows + "</ul>", "<ul>" + rows + "<li>🚙 neu</li>" + rows + "</ul>"},
        {"a row removed", "<ul>" + rows + "<li>weg</li>" + rows + "</ul>", "<ul>" + rows + rows + "</ul>"},
        {"a change at the start", "A" + rows + rows, "Ä" + rows + rows},
    };
    for (const auto& c : cases) {
        platform::web::RegionCopy copy;
        EXPECT_FALSE(copy.Replace(c.before)) << "the first HTML goes whole";
        const auto splice = copy.Replace(c.after);
        ASSERT_TRUE(splice) << c.name;
        const std::u16string base = Utf16(c.before);
        const std::u16string rebuilt =
            base.substr(0, splice->Head) + Utf16(splice->Middle) + base.substr(base.size() - splice->Tail);
        EXPECT_EQ(rebuilt, Utf16(c.after)) << c.name;
        EXPECT_LT(splice->Middle.size() * 4, c.after.size()) << c.name;
    }
    platform::web::RegionCopy copy;
    copy.Replace("<p>old</p>");
    EXPECT_FALSE(copy.Replace("<div>new</div>")) << "a whole new region goes whole";
}

// The browser's hash of its copy of a region.
std::uint32_t BrowserHash(const std::string& text) {
    std::uint32_t hash = 0x811c9dc5u;
    for (const char16_t unit : Utf16(text)) hash = (hash ^ unit) * 0x01000193u;
    return hash;
}

// A long region is hashed and counted again only from its first change on:
// each splice still rebuilds the new HTML from the browser's copy, whose hash
// it names.
TEST(RegionSpliceTest, SplicesOfALongRegionFollowEveryChange) {
    std::string rows;
    for (int i = 0; i < 4000; ++i) rows += "<li>Zündkerzen " + std::to_string(i) + " 🚗</li>";
    ASSERT_GT(rows.size(), 100'000u) << "longer than several hash points apart";
    // Each step changes the one before a little.
    const std::string nearEnd = rows.substr(0, rows.size() - 20) + "ß" + rows.substr(rows.size() - 19);
    // Cut between rows: the texts stay well-formed UTF-8.
    const std::size_t half = nearEnd.find("<li>", rows.size() / 2);
    const std::string middle = nearEnd.substr(0, half) + "🚙" + nearEnd.substr(half);
    const std::vector<std::pair<const char*, std::string>> steps = {
        {"the first copy", rows},
        {"a change near the end", nearEnd},
        {"a change in the middle", middle},
        {"a change at the start", "Ä" + middle},
        {"shorter", ("Ä" + middle).substr(0, middle.find("<li>", 90'000) + 1)},
        {"longer again", "Ä" + middle},
    };
    platform::web::RegionCopy copy;
    std::string browser;
    std::size_t spliced = 0;
    for (const auto& [name, html] : steps) {
        SCOPED_TRACE(name);
        const auto splice = copy.Replace(html);
        if (splice) {
            ++spliced;
            EXPECT_EQ(splice->BaseHash, BrowserHash(browser));
            const std::u16string base = Utf16(browser);
            const std::u16string rebuilt =
                base.substr(0, splice->Head) + Utf16(splice->Middle) + base.substr(base.size() - splice->Tail);
            EXPECT_EQ(rebuilt, Utf16(html));
        }
        browser = html;
        EXPECT_EQ(copy.Hash(), BrowserHash(html));
    }
    EXPECT_EQ(spliced, steps.size() - 1) << "every change after the first copy is small";
}

} // namespace
