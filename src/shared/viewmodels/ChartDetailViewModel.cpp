/*
 * Loads one vehicle's expenses of one kind and turns them into chart points, a total and a date
 * range for a bound page. A full load runs vehicles, then options, then the chart, and the order
 * matters: the chart reads the selected vehicle, and its window comes from the stored option row,
 * not from the selected index. Later changes of window or vehicle enter at their own step and end
 * in LoadChartAsync. Overlapping loads are told apart by loadGeneration_, and two flags carry a
 * choice made in the vehicle chooser over to the page's next InitializeAsync.
 */
#include "shared/viewmodels/ChartDetailViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/TypeConversion.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IChartDataFacade.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IKindRecordFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/ui/ChartKinds.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <algorithm>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Guid;

ChartDetailViewModel::ChartDetailViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                           std::shared_ptr<IChartDataFacade> chartFacade,
                                           std::shared_ptr<IExpenseFacade> expenseFacade,
                                           std::shared_ptr<IKindRecordFacade> kindRecordFacade,
                                           std::optional<std::string> title, int chartKind,
                                           platform::forms::INavigation& navigation, StatisticsPageMakers pages)
    : ChartKind_(chartKind), ChartTitle_(std::move(title)), vehicleFacade_(std::move(vehicleFacade)),
      chartFacade_(std::move(chartFacade)), expenseFacade_(std::move(expenseFacade)),
      kindRecordFacade_(std::move(kindRecordFacade)), navigation_(navigation), pages_(std::move(pages)) {
    // The members are checked, not the parameters, which the initializer list has already moved
    // from. The page makers are not checked: without a chooser maker OpenVehicleSelectionAsync
    // does nothing.
    if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
    if (!chartFacade_) throw platform::core::ArgumentNullException("chartFacade");
    if (!expenseFacade_) throw platform::core::ArgumentNullException("expenseFacade");
    if (!kindRecordFacade_) throw platform::core::ArgumentNullException("kindRecordFacade");
    ApplyThemeColors();
}

// One field answers to two bound names, so a change has to raise both; bindings on a name left out
// would keep the old value.
void ChartDetailViewModel::SetIsContentVisible(bool value) {
    if (isContentVisible_ == value) return;
    isContentVisible_ = value;
    OnPropertyChanged("IsContentVisible");
    OnPropertyChanged("HasVehicles");
}

void ChartDetailViewModel::SetChartThemeColor(platform::core::Color value) {
    if (!(chartThemeColor_ != value)) return;
    chartThemeColor_ = value;
    OnPropertyChanged("ChartThemeColor");
}

Task<> ChartDetailViewModel::InitializeAsync() {
    ApplyThemeColors();
    // Cleared at each appearing, even when the load below is skipped, so that only a chooser
    // opened after this can set loadedByChooser_ again.
    chooserShown_ = false;
    // The chooser's choice charted the vehicle just before its sheet closed.
    if (std::exchange(loadedByChooser_, false)) co_return;
    auto loading = LoadVehiclesAndOptionsAsync();
    co_await loading;
}

// Loads in any case, without looking at the chooser flags that let InitializeAsync skip its load.
Task<> ChartDetailViewModel::RefreshAsync() {
    ResetPoints();
    auto loading = LoadVehiclesAndOptionsAsync();
    co_await loading;
}

// Vehicles come first because loading the options ends in a chart load, which reads the selected
// vehicle. A failure is held back until busy is off again, then goes on to the caller.
Task<> ChartDetailViewModel::LoadVehiclesAndOptionsAsync() {
    SetIsBusy(true);
    std::exception_ptr failure;
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto options = LoadOptionsAsync();
        co_await options;
        // Reached even when the chart could not be loaded, since LoadChartAsync keeps its failure
        // to itself; only a failed read of vehicles or options skips it.
        SetIsLoaded(true);
    } catch (...) {
        failure = std::current_exception();
    }
    SetIsBusy(false);
    if (failure) std::rethrow_exception(failure);
}

Task<> ChartDetailViewModel::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(*vehicleFacade_);
    const auto vehicles = co_await reading;
    SetIsContentVisible(!vehicles.empty());
    if (!vehicles.empty()) Vehicles_.ReplaceRange(VehicleChoices(vehicles, VehicleOrder::DefaultFirst));
    SetSelectedVehicle(Vehicles_.Count() > 0 ? Vehicles_[0] : nullptr);
    // After the selection, because the row is built from selectedVehicle_.
    BuildVehicleRow();
}

Task<> ChartDetailViewModel::LoadOptionsAsync() {
    auto reading = chartFacade_->GetKindRecordsAsync();
    const auto rows = co_await reading;
    // Stays empty when no row carries the kind's option code; InitializeOptionsAsync then selects
    // the first window.
    std::optional<int> code;
    const int optionKind = ChartKindToOptionKind(ChartKind_);
    for (const auto& row : rows)
        if (row && row->KindCode == optionKind) {
            code = row->Value;
            break;
        }
    auto initializing = InitializeOptionsAsync(code);
    co_await initializing;
}

// Turns a stored code into a position in the selector, which differ because the offered codes have
// a gap: they are 0, 1, 3, 4, 5, 6, so code 4 is found at index 3. A code not among them leaves
// index 0.
Task<> ChartDetailViewModel::InitializeOptionsAsync(std::optional<int> code) {
    Options_.ReplaceRange(statistics::OptionItems());
    int index = 0;
    for (std::size_t i = 0; i < Options_.Count(); ++i)
        if (code && Options_[i].Code == *code) {
            index = static_cast<int>(i);
            break;
        }
    SetSelectedOptionIndex(index);
    // Loaded here whatever the index: the selector reports only the owner's
    // choices, so a stored window other than the first would show no chart.
    auto loading = LoadChartAsync();
    co_await loading;
}

Task<> ChartDetailViewModel::LoadChartAsync() {
    // Each load takes the next number, and only the holder of the latest may write results. If
    // load 1 is still reading when a new window starts load 2, the counter stands at 2, so load 1
    // finds 1 != 2 and stops. The counter is a plain integer, so loads must not run on several
    // threads at once.
    const std::uint64_t generation = ++loadGeneration_;
    SetIsBusy(true);
    try {
        auto loading = LoadChartCoreAsync(generation);
        co_await loading;
    } catch (...) {
        platform::core::Log::Warning("ChartDetailViewModel: chart load failed: " +
                                     DescribeFailure(std::current_exception()));
        // An outdated load that fails is only logged; its failure text would otherwise replace the
        // title of the newer load.
        if (generation == loadGeneration_) {
            SetIsEmpty(true);
            SetTitle(AppResources::StatisticsLoadFailedText());
        }
    }
    // An outdated load leaves busy on, because the newer one is still running and turns it off
    // itself.
    if (generation == loadGeneration_) SetIsBusy(false);
}

// Clears the old chart before the first read, then checks the generation after each await, since a
// newer load may have started during it. Whatever is added here must keep that pattern: no write
// to bound members between an await and its check.
Task<> ChartDetailViewModel::LoadChartCoreAsync(std::uint64_t generation) {
    SetTitle(std::nullopt);
    SetIsEmpty(true);
    ResetPoints();
    auto readingRows = chartFacade_->GetKindRecordsAsync();
    const auto rows = co_await readingRows;
    if (generation != loadGeneration_) co_return;
    // Throws when the kind has no option row; LoadChartAsync catches that and shows the failure
    // text.
    const ChartPeriod period = statistics::PeriodOfKind(rows, ChartKind_);
    // The clock is read once, so that the columns and the range text are counted from the same
    // moment.
    const auto now = platform::core::Clock::Now();
    // No vehicle, or one with a default id, still draws the window's columns, each at zero, with a
    // zero total.
    if (selectedVehicle_ && selectedVehicle_->Id() != Guid()) {
        auto reading = expenseFacade_->GetByVehicleKindAndDateAsync(selectedVehicle_->Id(), ChartKind_, period.Start, false);
        const auto records = co_await reading;
        if (generation != loadGeneration_) co_return;
        SetTotalText(ExpenseTexts::AmountText(statistics::Sum(records)));
        auto built = statistics::BuildPeriodPoints(period, records, now);
        ChartPoints_.AddRange(std::move(built.Points));
        SetInfoText(std::move(built.RangeText));
    } else {
        SetTotalText(ExpenseTexts::AmountText(platform::core::Decimal()));
        auto built = statistics::EmptyPeriodPoints(period, now);
        ChartPoints_.AddRange(std::move(built.Points));
        SetInfoText(std::move(built.RangeText));
    }
}

// Writes the code behind the selected index, not the index itself: index 3 stores code 4. An index
// outside the list, such as -1 for no selection, or a kind without a row writes nothing.
Task<> ChartDetailViewModel::SaveOptionAsync() {
    if (SelectedOptionIndex_ < 0 || static_cast<std::size_t>(SelectedOptionIndex_) >= Options_.Count()) co_return;
    const int code = Options_[static_cast<std::size_t>(SelectedOptionIndex_)].Code;
    auto reading = kindRecordFacade_->GetByKindAsync(ChartKindToOptionKind(ChartKind_));
    const auto row = co_await reading;
    if (!row) co_return;
    // A new record carries the change, so the one the facade handed out stays as it was read. Id
    // and KindCode are copied to keep the update on the same row.
    auto changed = std::make_shared<KindRecord>();
    changed->Id = row->Id;
    changed->KindCode = row->KindCode;
    changed->Value = code;
    auto writing = kindRecordFacade_->UpdateAsync(std::move(changed));
    co_await writing;
}

// A save that throws ends this before the load, so the chart on screen keeps the window it was
// loaded with.
Task<> ChartDetailViewModel::ChooseOptionAsync() {
    // Stored first: the chart's load reads its window from the stored row.
    auto saving = SaveOptionAsync();
    co_await saving;
    auto loading = LoadChartAsync();
    co_await loading;
}

Task<> ChartDetailViewModel::ReloadIfVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto loading = LoadChartAsync();
    co_await loading;
}

// Needs the view model to be owned by a shared_ptr, as shared_from_this throws otherwise.
Task<> ChartDetailViewModel::OpenVehicleSelectionAsync() {
    if (!pages_.VehicleChooser) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(pages_.VehicleChooser(shared_from_this()), 4, 3);
    // Set before the push is awaited, so that a choice made while the await is pending already
    // counts as the chooser's.
    chooserShown_ = true;
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> ChartDetailViewModel::RememberVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto remembering = vehicleFacade_->SetPrimaryAsync(selectedVehicle_->Id());
    co_await remembering;
}

// Stores the choice, redraws the header row, then charts the vehicle. The flag is set last, once
// the chart load has ended: if the page appears earlier, InitializeAsync has already cleared
// chooserShown_ and does a full load itself, and no flag is left over to suppress a later one.
Task<> ChartDetailViewModel::SaveCurrentVehicleAsync() {
    auto remembering = RememberVehicleAsync();
    co_await remembering;
    BuildVehicleRow();
    auto reloading = ReloadIfVehicleAsync();
    co_await reloading;
    // The page's appearing as the chooser's sheet closes finds it charted.
    if (chooserShown_) loadedByChooser_ = true;
}

void ChartDetailViewModel::BuildVehicleRow() {
    if (!selectedVehicle_) return;
    HeaderItems_.ReplaceRange(std::vector{expenselist::VehicleRow(selectedVehicle_.get())});
}

// Runs in the constructor and at each InitializeAsync, so a theme changed in between is picked up
// when the page next appears.
void ChartDetailViewModel::ApplyThemeColors() {
    const ColorTextPair colors = ThemeStyleMap::ChartColorPair();
    SetProperty(ChartSeriesColor_, std::optional(colors.First), Names::ChartSeriesColor);
    // The texts sit on the card, where the theme's own chart text colour may not read.
    SetProperty(ChartTextColor_, std::optional(ThemeStyleMap::ChartCardTextColor()), Names::ChartTextColor);
    platform::forms::Value entry;
    const auto* app = platform::forms::Application::Current();
    // A missing resource, or one that does not convert to a colour, leaves the previous chart
    // colour in place.
    if (app && app->Resources().TryGetValue(ThemeRoles::ChartTheme, entry))
        if (const auto color = platform::forms::ConvertValue<platform::core::Color>(entry)) SetChartThemeColor(*color);
}

// Only charts the vehicle; storing it as the primary one is left to SaveCurrentVehicleAsync.
const ViewModelBase::CommandPtr& ChartDetailViewModel::VehicleChangedCommand() {
    return LazyCommand(VehicleChangedCommand_, [this] { return LoadChartAsync(); }, "chart the chosen vehicle");
}

const platform::forms::MemberTable<ChartDetailViewModel>& ChartDetailViewModel::BindableMembers() {
    using Self = ChartDetailViewModel;
    // Built once and shared by all instances, so the accessors take the instance as an argument.
    // The entries added by hand are second names and members with their own setters, which the
    // macro list does not contain. VehicleRows returns HeaderItems_ by reference, so both names
    // show the same collection.
    static const auto members =
        KELO_VIEW_MODEL_TABLE(Self, ViewModelBase, KELO_CHART_DETAIL_MEMBERS)
            .ReadOnly("VehicleRows", [](Self& self) -> RowCollection& { return self.HeaderItems_; })
            .ReadOnly("HasVehicles", &Self::IsContentVisible)
            .ReadOnly("ChartThemeColor", &Self::ChartThemeColor)
            .Property("SelectedVehicle", &Self::SelectedVehicle, &Self::SetSelectedVehicle)
            .ReadOnly("IsContentVisible", &Self::IsContentVisible);
    return members;
}

} // namespace kelo
