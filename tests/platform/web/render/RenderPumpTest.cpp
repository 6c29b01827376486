#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Cells.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/web/render/RenderPump.h"

#include <cmath>
#include <functional>

namespace {

using namespace platform::forms;
using platform::web::EventType;
using platform::web::Region;

// Keeps what was pushed: per push, the revision, the ids of the whole
// regions and the number of patches.
class RecordingSink final : public platform::web::IRegionSink {
public:
    void Push(std::uint64_t rev, const platform::web::ScreenChanges& changed) override {
        std::vector<std::string> ids;
        for (const Region& region : changed.Regions) ids.push_back(region.Id + (region.Html.empty() ? " (gone)" : ""));
        if (!changed.Patches.empty()) ids.push_back(std::to_string(changed.Patches.size()) + " patched");
        pushes.push_back({rev, ids});
    }
    std::vector<std::pair<std::uint64_t, std::vector<std::string>>> pushes;
};

class RenderPumpTest : public webtest::WebRenderTest {
protected:
    RecordingSink sink;
    platform::web::RenderPump pump{screen, sink, platform::async::Dispatcher::Main()};
};

TEST_F(RenderPumpTest, OnlyWhatChangedIsPushed) {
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
    EXPECT_EQ(sink.pushes[1], (std::pair<std::uint64_t, std::vector<std::string>>{2, {"1 patched"}}));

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
        auto event = EventFor(*entry, EventType::Text);
        event.text = text;
        EXPECT_TRUE(pump.Apply(event));
    }
    EXPECT_EQ(sink.pushes.size(), before) << "nothing is rendered before the dispatcher runs";
    platform::async::Dispatcher::Main().RunUntilIdle();
    ASSERT_EQ(sink.pushes.size(), before + 1);
    EXPECT_EQ(sink.pushes.back().second.size(), 1u) << "patches only";
    EXPECT_NE(RegionHtml("page").find(">Diesel</span>"), std::string::npos);
}

// Work an event leaves until the dispatcher is idle (a list's reload) lets
// the event's render go out first; what it changes follows in a render of
// its own.
platform::async::Task<> RelabelWhenIdle(Label& label, const RecordingSink& sink, std::size_t& pushedBefore,
                                        platform::web::RenderPump& pump) {
    co_await platform::async::Dispatcher::Main().WhenIdle();
    pushedBefore = sink.pushes.size();
    label.SetText("read");
    pump.Request();
}

TEST_F(RenderPumpTest, AnEventsRenderGoesOutBeforeTheWorkItLeavesUntilIdle) {
    auto entry = std::make_shared<Entry>();
    auto echo = std::make_shared<Label>();
    auto later = std::make_shared<Label>();
    stack->Children().Add(entry);
    stack->Children().Add(echo);
    stack->Children().Add(later);
    pump.Pump();
    const std::size_t before = sink.pushes.size();

    std::size_t pushedBeforeTheWork = 0;
    platform::async::Task<> work;
    entry->TextChanged.Add([&](InputView&, const TextChangedEventArgs& args) {
        echo->SetText(args.NewTextValue);
        work = RelabelWhenIdle(*later, sink, pushedBeforeTheWork, pump);
    });
    auto event = EventFor(*entry, EventType::Text);
    event.text = "Diesel";
    EXPECT_TRUE(pump.Apply(event));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(work.IsCompleted());
    EXPECT_EQ(pushedBeforeTheWork, before + 1);
    ASSERT_EQ(sink.pushes.size(), before + 2);
    EXPECT_NE(RegionHtml("page").find(">read</span>"), std::string::npos);
}

class PumpedRecord final : public platform::core::INotifyPropertyChanged {
public:
    PumpedRecord(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
    static const MemberTable<PumpedRecord>& BindableMembers() {
        static const auto members = MemberTable<PumpedRecord>()
                                        .ReadOnly("Id", [](PumpedRecord& record) { return record.id_; })
                                        .ReadOnly("Name", [](PumpedRecord& record) { return record.name_; });
        return members;
    }
    void Rename(std::string name) {
        name_ = std::move(name);
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Name"});
    }

private:
    std::string id_;
    std::string name_;
};

using PumpedRecords = platform::core::ObservableCollection<std::shared_ptr<PumpedRecord>>;

// A long list of keyed rows, each a stack of the record's name and a fixed
// text, in a grid beside a caption; a tab follows the pushes.
class ElementPatchTest : public webtest::WebRenderTest {
protected:
    ElementPatchTest() {
        for (int i = 0; i < 200; ++i)
            records->Add(std::make_shared<PumpedRecord>("r" + std::to_string(i), "Row " + std::to_string(i)));
        list->SetItemTemplate(std::make_shared<DataTemplate>([] {
            auto name = std::make_shared<Label>();
            name->SetBinding(Label::TextProperty, "Name");
            auto detail = std::make_shared<Label>();
            detail->SetText("Fuel & oil");
            auto row = std::make_shared<StackLayout>();
            row->Children().Add(name);
            row->Children().Add(detail);
            return std::make_shared<ViewCell>(row);
        }));
        list->SetItemsSource(records);
        grid->Children().Add(caption);
        Grid::SetRow(*caption, 1);
        placed->Children().Add(inside);
        grid->Children().Add(placed);
        Grid::SetColumn(*placed, 1);
        stack->Children().Add(grid);
        stack->Children().Add(list);
        pump.Pump();
    }
    // The page as drawn anew by every renderer.
    std::string Fresh() { return "<div data-region=\"page\">" + ToHtml(screen.Draw(*page)) + "</div>"; }

    webtest::BrowserCopy tab;
    platform::web::RenderPump pump{screen, tab, platform::async::Dispatcher::Main()};
    std::shared_ptr<PumpedRecords> records = std::make_shared<PumpedRecords>();
    std::shared_ptr<ListView> list = std::make_shared<ListView>();
    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
    std::shared_ptr<Label> caption = std::make_shared<Label>();
    std::shared_ptr<StackLayout> placed = std::make_shared<StackLayout>();
    std::shared_ptr<Label> inside = std::make_shared<Label>();
};

// What a tab makes of the patches is the page drawn anew; a change to one
// row sends that row's element, not the list.
TEST_F(ElementPatchTest, PatchesBringTheTabToThePageDrawnAnew) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // The most a push may send, against the page's size.
        double share;
    };
    const std::vector<Case> cases = {
        {"a changed row", [&] { (*records)[100]->Rename("Winter tyres"); }, 0.01},
        {"an inserted row", [&] { records->Insert(50, std::make_shared<PumpedRecord>("new", "Wipers")); }, 1.0},
        {"a removed row", [&] { records->RemoveAt(20); }, 1.0},
        {"a changed attribute", [&] { list->CellAt(7)->SetHeight(60); }, 0.01},
        {"a child the grid places", [&] { caption->SetText("Contacts"); }, 0.01},
        {"inside a child the grid places", [&] { inside->SetText("12 l"); }, 0.01},
        {"a hidden element", [&] { caption->SetIsVisible(false); }, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        pump.Pump();
        ASSERT_FALSE(tab.behind);
        EXPECT_EQ(tab.regions["page"], Fresh());
        EXPECT_LE(static_cast<double>(tab.lastBytes), c.share * static_cast<double>(tab.regions["page"].size()));
    }
    EXPECT_NE(tab.regions["page"].find(">Winter tyres<"), std::string::npos);
    EXPECT_NE(tab.regions["page"].find(">Wipers<"), std::string::npos);
    EXPECT_NE(tab.regions["page"].find("height:60px"), std::string::npos);
}

// Each push builds on the one before: a tab that missed one sees it on the
// next and takes the whole screen again, which is the page as it is.
TEST_F(ElementPatchTest, ATabThatMissedAPushCatchesUpWithTheWholeScreen) {
    tab.Miss();
    (*records)[3]->Rename("Brakes");
    pump.Pump();
    tab.missing = false;
    (*records)[4]->Rename("Tyres");
    pump.Pump();
    EXPECT_TRUE(tab.behind);

    tab.Resync(pump.Revision(), pump.Full());
    EXPECT_EQ(tab.regions["page"], Fresh());
    (*records)[5]->Rename("Oil");
    pump.Pump();
    EXPECT_FALSE(tab.behind);
    EXPECT_EQ(tab.regions["page"], Fresh());
    EXPECT_NE(tab.regions["page"].find(">Oil<"), std::string::npos);
}

// A long list draws a window of rows around those the tab shows: a row
// outside it that changes sends nothing and comes with its current state
// once the window reaches it, and the tab stays the page drawn anew.
TEST_F(ElementPatchTest, ALongListsWindowFollowsTheRowsTheTabShows) {
    for (int i = 200; i < 1000; ++i)
        records->Add(std::make_shared<PumpedRecord>("r" + std::to_string(i), "Row " + std::to_string(i)));
    pump.Pump();
    const std::string& shown = tab.regions["page"];
    const auto shows = [&](const std::string& text) { return shown.find(text) != std::string::npos; };
    const auto drawsRows = [&](int first, int end) {
        return shows(">Row " + std::to_string(first) + "<") && shows(">Row " + std::to_string(end - 1) + "<") &&
               !shows(">Row " + std::to_string(first - 1) + "<") && !shows(">Row " + std::to_string(end) + "<");
    };
    const auto showRows = [&](std::vector<double> numbers) {
        auto event = EventFor(*list, EventType::RowsShown);
        event.numbers = std::move(numbers);
        const bool taken = pump.Apply(event);
        pump.Pump();
        return taken;
    };
    const auto matchesFresh = [&] {
        ASSERT_FALSE(tab.behind);
        EXPECT_EQ(shown, Fresh());
    };
    matchesFresh();
    EXPECT_TRUE(drawsRows(0, 120));
    EXPECT_TRUE(shows("aria-posinset=\"120\" aria-setsize=\"1000\"")) << "each row tells its place and the list's size";
    EXPECT_TRUE(shows("--k-rows:880")) << "one spacer for the rows after the window";

    (*records)[500]->Rename("Far row");
    pump.Pump();
    matchesFresh();
    EXPECT_FALSE(shows("Far row"));

    ASSERT_TRUE(showRows({490, 505}));
    matchesFresh();
    EXPECT_TRUE(drawsRows(430, 565));
    EXPECT_TRUE(shows(">Far row<")) << "a row that changed out of the window comes as it is now";
    EXPECT_TRUE(shows("--k-rows:430"));
    EXPECT_TRUE(shows("--k-rows:435"));
    EXPECT_TRUE(shows("data-start=\"490\"")) << "where a page drawn anew scrolls to";

    (*records)[495]->Rename("Near row");
    pump.Pump();
    matchesFresh();
    EXPECT_LE(static_cast<double>(tab.lastBytes), 0.01 * static_cast<double>(shown.size())) << "one row in the window: one patch";

    // The end of the list: its last rows, with no spacer after them.
    ASSERT_TRUE(showRows({990, 1000}));
    matchesFresh();
    EXPECT_TRUE(drawsRows(880, 1000));
    EXPECT_EQ(shown.find("--k-rows:", shown.find("--k-rows:") + 1), std::string::npos);

    // Rows that are not the list's move nothing.
    for (std::vector<double> numbers : std::vector<std::vector<double>>{
             {5, 2}, {0, 1001}, {-1, 3}, {std::nan(""), 3}, {3}, {1, 2, 3}}) {
        EXPECT_FALSE(showRows(numbers)) << numbers.size();
        matchesFresh();
    }

    // A row that comes before the window moves every place after it.
    records->Insert(0, std::make_shared<PumpedRecord>("new", "First row"));
    pump.Pump();
    matchesFresh();
    EXPECT_TRUE(shows("aria-posinset=\"1001\" aria-setsize=\"1001\""));
    EXPECT_FALSE(shows("First row"));
}

} // namespace
