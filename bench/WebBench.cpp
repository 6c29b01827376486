// The web head draws the shown page as HTML through one renderer per element
// kind. This compares drawing a page with a 1,000-row list (which draws the
// window of rows at its top) with a writer that knows the page's shape and
// writes the same markup straight from the same elements; the way from a tap
// event to the pushed region with making the same change directly and
// writing the changed label by hand; and, on a list page of 5,000 keyed rows
// scrolled to its middle, rendering, diffing and pushing the page after one
// row in sight changed with rendering the whole page. And the server: a
// request on a connection kept from an earlier one (as a tab's events go)
// with one on a connection of its own.
#include "RatioReporter.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/ObservableCollection.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Html.h"
#include "platform/web/render/RenderPump.h"
#include "platform/web/render/Screen.h"
#include "platform/web/server/HttpServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace platform;
using forms::Label;
using forms::StackLayout;

constexpr int Rows = 1000;
constexpr int FormFields = 20;

class NoImages final : public web::IImageUrls {
public:
    std::string UrlOf(const forms::ImageSource&) override { return {}; }
};

class CountingSink final : public web::IRegionSink {
public:
    void Push(std::uint64_t, const web::ScreenChanges& changed) override {
        for (const auto& region : changed.Regions) bytes += region.Html.size();
        for (const auto& patch : changed.Patches) bytes += patch.Html.size();
    }
    std::size_t bytes = 0;
};

// A row: the item's name and a fixed detail, side by side.
std::shared_ptr<forms::Cell> MakeRow() {
    auto name = std::make_shared<Label>();
    name->SetBinding(Label::TextProperty, ".");
    auto detail = std::make_shared<Label>();
    detail->SetText("Fuel & oil");
    auto row = std::make_shared<StackLayout>();
    row->SetOrientation(forms::StackOrientation::Horizontal);
    row->Children().Add(name);
    row->Children().Add(detail);
    return std::make_shared<forms::ViewCell>(row);
}

struct ListPage {
    ListPage() {
        std::vector<std::string> items;
        for (int i = 0; i < Rows; ++i) items.push_back("Expense <" + std::to_string(i) + ">");
        list->SetItemTemplate(std::make_shared<forms::DataTemplate>(&MakeRow));
        list->SetItemsSource(items);
        page->SetContent(list);
        app.SetMainPage(page);
    }
    forms::Application app;
    NoImages images;
    web::Screen screen{app, images};
    std::shared_ptr<forms::ContentPage> page = std::make_shared<forms::ContentPage>();
    std::shared_ptr<forms::ListView> list = std::make_shared<forms::ListView>();
};

void Open(std::string& out, const char* tag, const forms::Element& element) {
    out += '<';
    out += tag;
    out += " id=\"";
    out += web::Screen::ElementId(element);
    out += '"';
}

// The rows a long list draws at its top: its window, then one spacer for the rest.
constexpr std::size_t WindowRows = 120;

// The markup of ListPage, written by hand from the same elements.
void WriteByHand(const ListPage& p, std::string& out) {
    Open(out, "div class=\"k-page k-content-page\"", *p.page);
    out += "><div class=\"k-page-body\">";
    Open(out, "div class=\"k-list\"", *p.list);
    out += "><ul class=\"k-rows\" data-start=\"0\">";
    const std::size_t count = p.list->Count();
    const std::string size = std::to_string(count);
    for (std::size_t row = 0; row < std::min(count, WindowRows); ++row) {
        const auto& cell = static_cast<const forms::ViewCell&>(*p.list->CellAt(row));
        const auto& stack = static_cast<const StackLayout&>(*cell.View());
        out += "<li class=\"k-cell\" data-key=\"";
        out += web::Screen::ElementId(cell);
        out += "\" tabindex=\"0\" id=\"";
        out += web::Screen::ElementId(cell);
        out += "\" aria-posinset=\"";
        out += std::to_string(row + 1);
        out += "\" aria-setsize=\"";
        out += size;
        out += "\">";
        Open(out, "div class=\"k-stack\" style=\"display:flex;flex-direction:row;gap:6px;\"", stack);
        out += '>';
        for (const auto& child : stack.Children()) {
            Open(out, "span class=\"k-label\"", *child);
            out += '>';
            web::AppendEscaped(static_cast<const Label&>(*child).Text(), out);
            out += "</span>";
        }
        out += "</div></li>";
    }
    if (count > WindowRows) {
        out += "<li class=\"k-rows-space\" aria-hidden=\"true\" style=\"--k-rows:";
        out += std::to_string(count - WindowRows);
        out += ";\"></li>";
    }
    out += "</ul></div></div></div>";
}

void List_Renderers(benchmark::State& state) {
    ListPage p;
    std::string html;
    for (auto _ : state) {
        html.clear();
        web::WriteHtml(p.screen.Draw(*p.page), html);
        benchmark::DoNotOptimize(html.data());
    }
}

void List_Baseline(benchmark::State& state) {
    ListPage p;
    const std::string expected = web::ToHtml(p.screen.Draw(*p.page));
    std::string html;
    WriteByHand(p, html);
    if (html != expected) {
        std::fprintf(stderr, "the hand-written markup differs from the renderers'\n%s\n%s\n", html.substr(0, 600).c_str(),
                     expected.substr(0, 600).c_str());
        std::abort();
    }
    for (auto _ : state) {
        html.clear();
        WriteByHand(p, html);
        benchmark::DoNotOptimize(html.data());
    }
}

// An edit page: twenty labelled entries and a button that counts its taps
// into a label.
struct FormPage {
    FormPage() {
        auto stack = std::make_shared<StackLayout>();
        for (int i = 0; i < FormFields; ++i) {
            auto caption = std::make_shared<Label>();
            caption->SetText("Field " + std::to_string(i));
            auto entry = std::make_shared<forms::Entry>();
            entry->SetText("Value " + std::to_string(i));
            stack->Children().Add(caption);
            stack->Children().Add(entry);
        }
        stack->Children().Add(counter);
        stack->Children().Add(button);
        button->Clicked.Add([this](forms::Button&) { counter->SetText(std::to_string(++taps)); });
        page->SetContent(stack);
        app.SetMainPage(page);
        pump.Pump();
        tap.type = platform::web::EventType::Tap;
        tap.id = web::Screen::ElementId(*button);
    }
    forms::Application app;
    NoImages images;
    web::Screen screen{app, images};
    CountingSink sink;
    web::RenderPump pump{screen, sink, async::Dispatcher::Main()};
    std::shared_ptr<forms::ContentPage> page = std::make_shared<forms::ContentPage>();
    std::shared_ptr<Label> counter = std::make_shared<Label>();
    std::shared_ptr<forms::Button> button = std::make_shared<forms::Button>();
    web::WebEvent tap;
    int taps = 0;
};

void Tap_ToPushedRegion(benchmark::State& state) {
    FormPage p;
    for (auto _ : state) {
        p.pump.Apply(p.tap);
        async::Dispatcher::Main().RunUntilIdle();
    }
    if (p.sink.bytes == 0) state.SkipWithError("nothing was pushed");
}

void Tap_Direct(benchmark::State& state) {
    FormPage p;
    std::string html;
    for (auto _ : state) {
        p.counter->SetText(std::to_string(++p.taps));
        html.clear();
        Open(html, "span class=\"k-label\"", *p.counter);
        html += '>';
        web::AppendEscaped(p.counter->Text(), html);
        html += "</span>";
        benchmark::DoNotOptimize(html.data());
    }
}

constexpr int LongListRows = 5000;

// A record as list rows show it: its key and a name that notifies changes.
class Record final : public core::INotifyPropertyChanged {
public:
    Record(int number, std::string name) : id_("r" + std::to_string(number)), name_(std::move(name)) {}
    static const forms::MemberTable<Record>& BindableMembers() {
        static const auto members = forms::MemberTable<Record>()
                                        .ReadOnly("Id", [](Record& record) { return record.id_; })
                                        .ReadOnly("Name", [](Record& record) { return record.name_; });
        return members;
    }
    void SetName(std::string name) {
        name_ = std::move(name);
        PropertyChanged.Invoke(*this, core::PropertyChangedEventArgs{"Name"});
    }

private:
    std::string id_;
    std::string name_;
};

// What goes out to the tabs: whole regions and element patches.
class PushedBytesSink final : public web::IRegionSink {
public:
    void Push(std::uint64_t, const web::ScreenChanges& changed) override {
        for (const auto& region : changed.Regions) bytes += region.Html.size();
        for (const auto& patch : changed.Patches) bytes += patch.Html.size();
        ++pushes;
    }
    std::size_t bytes = 0;
    std::size_t pushes = 0;
};

struct LongListPage {
    LongListPage() {
        for (int i = 0; i < LongListRows; ++i) records->Add(std::make_shared<Record>(i, "Expense " + std::to_string(i)));
        list->SetItemTemplate(std::make_shared<forms::DataTemplate>([] {
            auto name = std::make_shared<Label>();
            name->SetBinding(Label::TextProperty, "Name");
            auto detail = std::make_shared<Label>();
            detail->SetText("Fuel & oil");
            auto row = std::make_shared<StackLayout>();
            row->SetOrientation(forms::StackOrientation::Horizontal);
            row->Children().Add(name);
            row->Children().Add(detail);
            return std::make_shared<forms::ViewCell>(row);
        }));
        list->SetItemsSource(records);
        page->SetContent(list);
        app.SetMainPage(page);
        pump.Pump();
        // The owner has scrolled to the middle of the list.
        web::WebEvent shown;
        shown.type = web::EventType::RowsShown;
        shown.id = web::Screen::ElementId(*list);
        shown.numbers = {LongListRows / 2 - 5, LongListRows / 2 + 5};
        pump.Apply(shown);
        pump.Pump();
        sink.bytes = 0;
        sink.pushes = 0;
    }
    forms::Application app;
    NoImages images;
    web::Screen screen{app, images};
    PushedBytesSink sink;
    web::RenderPump pump{screen, sink, async::Dispatcher::Main()};
    std::shared_ptr<core::ObservableCollection<std::shared_ptr<Record>>> records =
        std::make_shared<core::ObservableCollection<std::shared_ptr<Record>>>();
    std::shared_ptr<forms::ContentPage> page = std::make_shared<forms::ContentPage>();
    std::shared_ptr<forms::ListView> list = std::make_shared<forms::ListView>();
};

// One row's name changes, in sight; the page is rendered, compared with the last push
// and what differs is pushed.
void LongList_OneRowChanged(benchmark::State& state) {
    LongListPage p;
    int change = 0;
    for (auto _ : state) {
        (*p.records)[LongListRows / 2]->SetName("Expense changed " + std::to_string(++change));
        p.pump.Pump();
    }
    if (p.sink.pushes == 0) state.SkipWithError("nothing was pushed");
    // What went out is what drawing the whole page anew shows.
    const auto pushed = p.pump.Full();
    if (pushed[1].Html != "<div data-region=\"page\">" + web::ToHtml(p.screen.Draw(*p.page)) + "</div>") {
        std::fprintf(stderr, "the pushed page differs from the page drawn anew\n");
        std::abort();
    }
    state.counters["pushed_bytes"] = static_cast<double>(p.sink.bytes) / static_cast<double>(p.sink.pushes);
}

// The whole page drawn anew by its renderers, as at its first render or a
// theme switch.
void LongList_WholePage(benchmark::State& state) {
    LongListPage p;
    std::string html;
    for (auto _ : state) {
        html.clear();
        web::WriteHtml(p.screen.Draw(*p.page), html);
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["page_bytes"] = static_cast<double>(html.size());
}

// A server on a loopback port with a data folder of its own.
struct BenchServer {
    BenchServer() {
        char name[] = "/tmp/kelo-web-bench-XXXXXX";
        folder = ::mkdtemp(name);
        web::HttpServerOptions options;
        options.dataFolder = folder;
        server = std::make_unique<web::HttpServer>(std::move(options), mainThread);
        server->Start();
    }
    ~BenchServer() {
        server.reset();
        std::filesystem::remove_all(folder);
    }
    async::Dispatcher mainThread;
    std::filesystem::path folder;
    std::unique_ptr<web::HttpServer> server;
};

// Every request after the first on a kept connection, as a tab's event
// batches go: its answer must not wait for the client's delayed
// acknowledgement of the one before.
void Server_KeptConnection(benchmark::State& state) {
    BenchServer bench;
    httplib::Client client("127.0.0.1", bench.server->Port());
    client.set_keep_alive(true);
    if (!client.Get("/healthz")) state.SkipWithError("no answer");
    for (auto _ : state) {
        const auto answer = client.Get("/healthz");
        if (!answer || answer->status != 200) state.SkipWithError("no answer");
    }
}

// The same request, each on a new connection of its own.
void Server_NewConnection(benchmark::State& state) {
    BenchServer bench;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", bench.server->Port());
        const auto answer = client.Get("/healthz");
        if (!answer || answer->status != 200) state.SkipWithError("no answer");
    }
}

void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
}

BENCHMARK(List_Renderers)->Apply(Configure);
BENCHMARK(List_Baseline)->Apply(Configure);
BENCHMARK(Tap_ToPushedRegion)->Apply(Configure);
BENCHMARK(Tap_Direct)->Apply(Configure);
BENCHMARK(LongList_OneRowChanged)->Apply(Configure);
BENCHMARK(LongList_WholePage)->Apply(Configure);
BENCHMARK(Server_KeptConnection)->Apply(Configure);
BENCHMARK(Server_NewConnection)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("operation (us per run)", {
        {"page with 1,000 rows to HTML", "List_Renderers", "List_Baseline"},
        {"tap to pushed region (42-element page)", "Tap_ToPushedRegion", "Tap_Direct"},
        {"5,000-row list: one row changed, pushed / whole page", "LongList_OneRowChanged", "LongList_WholePage"},
        {"a request on a kept connection / on a new one", "Server_KeptConnection", "Server_NewConnection"},
    });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
