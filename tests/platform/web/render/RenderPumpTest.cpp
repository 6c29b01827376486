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
