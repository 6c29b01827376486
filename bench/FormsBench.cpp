// Lists are the pages' main content, and every row shows its item through
// bindings. This compares building, binding, laying out and updating a page
// of 1,000 rows with five bound properties each against the same elements
// whose values are set directly, as hand-written code would.
#include "RatioReporter.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using core::DateTime;
using core::Decimal;

constexpr int Rows = 1000;
constexpr double RowHeight = 44;
constexpr double PageWidth = 390;

// The item of one row: five properties that notify their changes.
class RowItem final : public core::INotifyPropertyChanged {
public:
    static const forms::MemberTable<RowItem>& BindableMembers() {
        static const auto members = forms::MemberTable<RowItem>()
                                        .Property("Title", &RowItem::Title, &RowItem::SetTitle)
                                        .Property("Detail", &RowItem::Detail, &RowItem::SetDetail)
                                        .Property("Amount", &RowItem::Amount, &RowItem::SetAmount)
                                        .Property("Date", &RowItem::Date, &RowItem::SetDate)
                                        .Property("IsDone", &RowItem::IsDone, &RowItem::SetIsDone);
        return members;
    }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string value) { Set(title_, std::move(value), "Title"); }
    const std::string& Detail() const { return detail_; }
    void SetDetail(std::string value) { Set(detail_, std::move(value), "Detail"); }
    Decimal Amount() const { return amount_; }
    void SetAmount(Decimal value) { Set(amount_, value, "Amount"); }
    DateTime Date() const { return date_; }
    void SetDate(DateTime value) { Set(date_, value, "Date"); }
    bool IsDone() const { return isDone_; }
    void SetIsDone(bool value) { Set(isDone_, value, "IsDone"); }

private:
    template <class T>
    void Set(T& field, T value, const char* name) {
        if (field == value) return;
        field = std::move(value);
        PropertyChanged.Invoke(*this, core::PropertyChangedEventArgs{name});
    }

    std::string title_;
    std::string detail_;
    Decimal amount_;
    DateTime date_;
    bool isDone_ = false;
};

// The values of row i, first and after the update.
void Fill(RowItem& item, int i, int round) {
    item.SetTitle("Service " + std::to_string(i + round));
    item.SetDetail("Garage " + std::to_string((i + round) % 17));
    item.SetAmount(Decimal(12345 + i + round) / Decimal(100));
    item.SetDate(DateTime(2024, 1 + (i + round) % 12, 1 + (i + round) % 28));
    item.SetIsDone((i + round) % 2 == 0);
}

std::vector<std::shared_ptr<RowItem>> MakeItems() {
    std::vector<std::shared_ptr<RowItem>> items;
    for (int i = 0; i < Rows; ++i) {
        items.push_back(std::make_shared<RowItem>());
        Fill(*items.back(), i, 0);
    }
    return items;
}

constexpr const char* AmountFormat = "{0:N2}";
constexpr const char* DateFormat = "{0:dd.MM.yyyy}";

// The row's elements, the same on both sides.
struct RowViews {
    std::shared_ptr<forms::StackLayout> root = std::make_shared<forms::StackLayout>();
    std::shared_ptr<forms::Label> title = std::make_shared<forms::Label>();
    std::shared_ptr<forms::Label> detail = std::make_shared<forms::Label>();
    std::shared_ptr<forms::Label> amount = std::make_shared<forms::Label>();
    std::shared_ptr<forms::Label> date = std::make_shared<forms::Label>();
    std::shared_ptr<forms::Switch> done = std::make_shared<forms::Switch>();

    RowViews() {
        for (const auto& view : std::initializer_list<std::shared_ptr<forms::View>>{title, detail, amount, date, done}) {
            root->Children().Add(view);
        }
    }
};

std::shared_ptr<forms::Cell> BoundRow() {
    RowViews views;
    views.title->SetBinding(forms::Label::TextProperty, "Title");
    views.detail->SetBinding(forms::Label::TextProperty, "Detail");
    views.amount->SetBinding(forms::Label::TextProperty, forms::Binding{.Path = "Amount", .StringFormat = AmountFormat});
    views.date->SetBinding(forms::Label::TextProperty, forms::Binding{.Path = "Date", .StringFormat = DateFormat});
    views.done->SetBinding(forms::Switch::IsToggledProperty, forms::Binding{.Path = "IsDone", .Mode = forms::BindingMode::OneWay});
    return std::make_shared<forms::ViewCell>(views.root);
}

std::shared_ptr<forms::Cell> PlainRow() { return std::make_shared<forms::ViewCell>(RowViews().root); }

forms::StackLayout& RootOf(const forms::ListView& list, int row) {
    auto& cell = static_cast<forms::ViewCell&>(*list.CellAt(static_cast<std::size_t>(row)));
    return static_cast<forms::StackLayout&>(*cell.View());
}

// The views of a row: the five in the order RowViews adds them.
const forms::ElementCollection<forms::View>& ViewsOf(const forms::ListView& list, int row) {
    return RootOf(list, row).Children();
}

// Sets on the row's elements what its bindings would show.
void SetDirectly(const forms::ListView& list, int row, const RowItem& item) {
    const auto& views = ViewsOf(list, row);
    const auto& culture = core::CultureInfo::CurrentCulture();
    static_cast<forms::Label&>(*views[0]).SetText(item.Title());
    static_cast<forms::Label&>(*views[1]).SetText(item.Detail());
    static_cast<forms::Label&>(*views[2]).SetText(core::NumberFormat::Format(item.Amount(), "N2", culture));
    static_cast<forms::Label&>(*views[3]).SetText(item.Date().ToString("dd.MM.yyyy", culture));
    static_cast<forms::Switch&>(*views[4]).SetIsToggled(item.IsDone());
}

// A stack of rows, each with its five views in a row of equal columns.
void LayOut(forms::ContentPage& page, const forms::ListView& list) {
    page.Layout({0, 0, PageWidth, RowHeight * Rows});
    for (int row = 0; row < Rows; ++row) {
        auto& root = RootOf(list, row);
        const auto& views = root.Children();
        const double y = row * RowHeight;
        static_cast<forms::View&>(root).Layout({0, y, PageWidth, RowHeight});
        const double column = PageWidth / static_cast<double>(views.Count());
        for (std::size_t i = 0; i < views.Count(); ++i) {
            views[i]->Layout({column * static_cast<double>(i), y, column, RowHeight});
        }
    }
}

struct Page {
    std::shared_ptr<forms::ContentPage> page = std::make_shared<forms::ContentPage>();
    std::shared_ptr<forms::ListView> list = std::make_shared<forms::ListView>();
};

Page BuildPage(std::shared_ptr<forms::DataTemplate> rowTemplate, const std::vector<std::shared_ptr<RowItem>>& items) {
    Page p;
    p.list->SetItemTemplate(std::move(rowTemplate));
    p.list->SetItemsSource(items);
    p.page->SetContent(p.list);
    return p;
}

void Page_Bound(benchmark::State& state) {
    forms::Application app;
    for (auto _ : state) {
        state.PauseTiming();
        auto items = MakeItems();
        state.ResumeTiming();
        Page p = BuildPage(std::make_shared<forms::DataTemplate>(BoundRow), items);
        LayOut(*p.page, *p.list);
        for (int i = 0; i < Rows; ++i) Fill(*items[static_cast<std::size_t>(i)], i, 1);
        benchmark::DoNotOptimize(p.page.get());
    }
}

void Page_Baseline(benchmark::State& state) {
    forms::Application app;
    for (auto _ : state) {
        state.PauseTiming();
        auto items = MakeItems();
        state.ResumeTiming();
        Page p = BuildPage(std::make_shared<forms::DataTemplate>(PlainRow), items);
        for (int i = 0; i < Rows; ++i) SetDirectly(*p.list, i, *items[static_cast<std::size_t>(i)]);
        LayOut(*p.page, *p.list);
        for (int i = 0; i < Rows; ++i) {
            auto& item = *items[static_cast<std::size_t>(i)];
            Fill(item, i, 1);
            SetDirectly(*p.list, i, item);
        }
        benchmark::DoNotOptimize(p.page.get());
    }
}

void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
}

BENCHMARK(Page_Bound)->Apply(Configure);
BENCHMARK(Page_Baseline)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("operation (ms per run)", {
        {"1,000 rows: build, bind, lay out, update", "Page_Bound", "Page_Baseline"},
    });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
