/*
 * Produces the summary header of a list: a one-row vehicle list, a segmented year choice and two
 * total labels. MakeTemplate builds the controls and binds them by path, while the year texts are
 * copied in by ShowOptions, once when a header is made and again whenever the option collection
 * changes. Taps and year changes leave through the two callbacks given to the constructor. The
 * object has to outlive the use of its templates, and the option collection has to outlive the
 * object.
 */
#include "shared/pages/ExpenseListHeader.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ValueCell.h"

#include <string>
#include <utility>
#include <vector>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

// Only a reference to the options is stored, so the caller keeps ownership of them. The options
// are not shown yet, because no segments exist until a template is used.
ExpenseListHeader::ExpenseListHeader(OptionCollection& yearOptions, std::function<void()> onVehicleRow,
                                     std::function<void()> onYearChosen, Paths paths)
    : yearOptions_(yearOptions), onVehicleRow_(std::move(onVehicleRow)), onYearChosen_(std::move(onYearChosen)),
      paths_(std::move(paths)) {
    optionsWatch_ = yearOptions_.CollectionChanged.Add([this](auto&, const auto&) { ShowOptions(); });
}

// The watcher captures this, so it has to be removed before the object goes; this touches the
// collection, which must therefore still be alive.
ExpenseListHeader::~ExpenseListHeader() { yearOptions_.CollectionChanged.Remove(optionsWatch_); }

// Returns a template whose function captures this and runs each time a header is needed, so the
// paths and callbacks are read at that time and not when the template is made.
std::shared_ptr<DataTemplate> ExpenseListHeader::MakeTemplate() {
    return std::make_shared<DataTemplate>([this]() -> std::shared_ptr<Element> {
        std::shared_ptr<ListView> vehicleList;
        std::shared_ptr<SegmentedControl> segments;
        // The first grid row is 70 high, the same as the list's RowHeight, so exactly one vehicle
        // row fits; change both together. The second row, at 48, leaves room for segments 40 high,
        // and the third grows with its labels.
        auto header = Make<Grid>(
            {{"Padding", "0"}, {"RowSpacing", 0.0}}, Rows("70,48,Auto"),
            Make<ListView>({{Grid::RowProperty, 0},
                            {"ItemsSource", Bind(paths_.VehicleRows)},
                            {"RowHeight", 70},
                            {"SelectionMode", ListViewSelectionMode::Single},
                            {"BackgroundColor", Colors::Transparent},
                            {"ItemTemplate", Template([] { return std::make_shared<ValueCell>(); })}},
                           Id("SummaryList"), Ref(vehicleList)),
            Make<SegmentedControl>({{Grid::RowProperty, 1},
                                    {"Margin", "8,0,0,0"},
                                    {"HorizontalOptions", LayoutOptions::Start()},
                                    {"SelectedIndex", BindTwoWay("SelectedYearIndex")},
                                    {"SegmentHeight", 40.0},
                                    {"SegmentWidth", 60.0},
                                    {"FontSize", "Small"},
                                    {"BackgroundColor", Colors::Transparent},
                                    {"BorderColor", ThemeResource(ThemeKeys::ThemeColor081)},
                                    {"SelectionColor", ThemeResource(ThemeKeys::ThemeColor083)},
                                    {"TextColor", ThemeResource(ThemeKeys::ThemeColor081)},
                                    {"SelectionIndicatorSettings",
                                     SelectionIndicatorSettings{0, 0, SelectionIndicatorPosition::Bottom}}},
                                   Id("SummarySegmentControl"), Ref(segments)),
            Make<StackLayout>({{Grid::RowProperty, 2}, {"Spacing", 0.0}},
                              Make<Label>({{"Text", Bind(paths_.Caption)},
                                           {"Margin", "16,5,16,0"},
                                           {"FontSize", "Small"},
                                           {"FontAttributes", FontAttributes::Bold},
                                           {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                          Id("SummaryTitleLabel")),
                              Make<Label>({{"Text", Bind("TotalText")},
                                           {"Margin", "16,0,16,5"},
                                           {"FontSize", "Large"},
                                           {"FontAttributes", FontAttributes::Bold},
                                           {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                          Id("SummaryTextLabel"))));
        // The handler takes the list as a plain pointer, because a shared one stored in the list's
        // own event would make the list keep itself alive.
        vehicleList->ItemSelected.Add([this, list = vehicleList.get()](ListView&, const SelectedItemChangedEventArgs& args) {
            // Clearing the selection below is itself a selection change, to null. This test ends
            // such a call before it can run the callback a second time.
            if (args.SelectedItem.IsNull()) return;
            // The row stays a button: it does not keep the selection.
            list->SetSelectedItem(Value());
            // An empty std::function throws when called, so the test makes the callback optional.
            if (onVehicleRow_) onVehicleRow_();
        });
        // The new index is not passed on, since it reaches the view model through the two-way
        // binding of SelectedYearIndex.
        segments->SelectionChanged.Add([this](SegmentedControl&, const SegmentSelectionChangedEventArgs&) {
            if (onYearChosen_) onYearChosen_();
        });
        // Stored before ShowOptions runs, because that method finds its control through segments_.
        // The pointer is weak, so this object does not keep a discarded header's control alive.
        segments_ = segments;
        // The collection only reports later changes, so options that are already present have to
        // be shown here.
        ShowOptions();
        return header;
    });
}

// Copies the option texts into the segments as a whole new list, whatever kind of change was
// reported. It does nothing before the first header is made or after its control has gone.
void ExpenseListHeader::ShowOptions() {
    const auto segments = segments_.lock();
    if (!segments) return;
    std::vector<Value> texts;
    texts.reserve(yearOptions_.Count());
    // A null option becomes an empty text instead of being skipped, which keeps positions equal to
    // those in the options. With three options and the second one null there are still three
    // segments, and index 2 still means the third option.
    for (const auto& option : yearOptions_) texts.emplace_back(option ? option->Text : std::string());
    segments->SetItemsSource(Value(std::move(texts)));
}

} // namespace kelo
