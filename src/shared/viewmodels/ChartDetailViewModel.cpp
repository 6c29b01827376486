#include "shared/viewmodels/ChartDetailViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/TypeConversion.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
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

namespace kelo {

using platform::async::Task;
using platform::core::Guid;

ChartDetailViewModel::ChartDetailViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                           std::shared_ptr<IChartDataFacade> chartFacade,
                                           std::shared_ptr<IExpenseFacade> expenseFacade,
                                           std::shared_ptr<IKindRecordFacade> kindRecordFacade,
                                           std::optional<std::string> title, int chartKind,
                                           platform::forms::INavigation& navigation, StatisticsPageMakers pages)
    : vehicleFacade_(std::move(vehicleFacade)), chartFacade_(std::move(chartFacade)),
      expenseFacade_(std::move(expenseFacade)), kindRecordFacade_(std::move(kindRecordFacade)),
      navigation_(navigation), pages_(std::move(pages)), chartKind_(chartKind), chartTitle_(std::move(title)) {
    if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
    if (!chartFacade_) throw platform::core::ArgumentNullException("chartFacade");
    if (!expenseFacade_) throw platform::core::ArgumentNullException("expenseFacade");
    if (!kindRecordFacade_) throw platform::core::ArgumentNullException("kindRecordFacade");
    ApplyThemeColors();
}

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
    auto loading = LoadVehiclesAndOptionsAsync();
    co_await loading;
}

Task<> ChartDetailViewModel::RefreshAsync() {
    ResetPoints();
    auto loading = LoadVehiclesAndOptionsAsync();
    co_await loading;
}

Task<> ChartDetailViewModel::LoadVehiclesAndOptionsAsync() {
    SetIsBusy(true);
    std::exception_ptr failure;
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto options = LoadOptionsAsync();
        co_await options;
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
    if (!vehicles.empty()) vehicles_.ReplaceRange(VehicleChoices(vehicles, VehicleOrder::DefaultFirst));
    SetSelectedVehicle(vehicles_.Count() > 0 ? vehicles_[0] : nullptr);
    BuildVehicleRow();
}

Task<> ChartDetailViewModel::LoadOptionsAsync() {
    auto reading = chartFacade_->GetKindRecordsAsync();
    const auto rows = co_await reading;
    std::optional<int> code;
    const int optionKind = ChartKindToOptionKind(chartKind_);
    for (const auto& row : rows)
        if (row && row->KindCode == optionKind) {
            code = row->Value;
            break;
        }
    auto initializing = InitializeOptionsAsync(code);
    co_await initializing;
}

Task<> ChartDetailViewModel::InitializeOptionsAsync(std::optional<int> code) {
    options_.ReplaceRange(statistics::OptionItems());
    int index = 0;
    for (std::size_t i = 0; i < options_.Count(); ++i)
        if (code && options_[i].Code == *code) {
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
    const std::uint64_t generation = ++loadGeneration_;
    SetIsBusy(true);
    try {
        auto loading = LoadChartCoreAsync(generation);
        co_await loading;
    } catch (...) {
        platform::core::Log::Warning("ChartDetailViewModel: chart load failed: " +
                                     DescribeFailure(std::current_exception()));
        if (generation == loadGeneration_) {
            SetIsEmpty(true);
            SetTitle(AppResources::StatisticsLoadFailedText());
        }
    }
    if (generation == loadGeneration_) SetIsBusy(false);
}

Task<> ChartDetailViewModel::LoadChartCoreAsync(std::uint64_t generation) {
    SetTitle(std::nullopt);
    SetIsEmpty(true);
    ResetPoints();
    auto readingRows = chartFacade_->GetKindRecordsAsync();
    const auto rows = co_await readingRows;
    if (generation != loadGeneration_) co_return;
    const ChartPeriod period = statistics::PeriodOfKind(rows, chartKind_);
    const auto now = platform::core::Clock::Now();
    if (selectedVehicle_ && selectedVehicle_->Id() != Guid()) {
        auto reading = expenseFacade_->GetByVehicleKindAndDateAsync(selectedVehicle_->Id(), chartKind_, period.Start, false);
        const auto records = co_await reading;
        if (generation != loadGeneration_) co_return;
        SetTotalText(ExpenseTexts::AmountText(statistics::Sum(records)));
        auto built = statistics::BuildPeriodPoints(period, records, now);
        chartPoints_.AddRange(std::move(built.Points));
        SetInfoText(std::move(built.RangeText));
    } else {
        SetTotalText(ExpenseTexts::AmountText(platform::core::Decimal()));
        auto built = statistics::EmptyPeriodPoints(period, now);
        chartPoints_.AddRange(std::move(built.Points));
        SetInfoText(std::move(built.RangeText));
    }
}

Task<> ChartDetailViewModel::SaveOptionAsync() {
    if (selectedOptionIndex_ < 0 || static_cast<std::size_t>(selectedOptionIndex_) >= options_.Count()) co_return;
    const int code = options_[static_cast<std::size_t>(selectedOptionIndex_)].Code;
    auto reading = kindRecordFacade_->GetByKindAsync(ChartKindToOptionKind(chartKind_));
    const auto row = co_await reading;
    if (!row) co_return;
    auto changed = std::make_shared<KindRecord>();
    changed->Id = row->Id;
    changed->KindCode = row->KindCode;
    changed->Value = code;
    auto writing = kindRecordFacade_->UpdateAsync(std::move(changed));
    co_await writing;
}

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

Task<> ChartDetailViewModel::OpenVehicleSelectionAsync() {
    if (!pages_.VehicleChooser) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(pages_.VehicleChooser(shared_from_this()), 4, 3);
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> ChartDetailViewModel::RememberVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto remembering = vehicleFacade_->SetPrimaryAsync(selectedVehicle_->Id());
    co_await remembering;
}

Task<> ChartDetailViewModel::SaveCurrentVehicleAsync() {
    auto remembering = RememberVehicleAsync();
    co_await remembering;
    BuildVehicleRow();
    auto reloading = ReloadIfVehicleAsync();
    co_await reloading;
}

void ChartDetailViewModel::BuildVehicleRow() {
    if (!selectedVehicle_) return;
    headerItems_.ReplaceRange(std::vector{expenselist::VehicleRow(selectedVehicle_.get())});
}

void ChartDetailViewModel::ApplyThemeColors() {
    const ColorTextPair colors = ThemeStyleMap::ChartColorPair();
    SetProperty(chartSeriesColor_, std::optional(colors.First), "ChartSeriesColor");
    SetProperty(chartTextColor_, std::optional(colors.Second), "ChartTextColor");
    platform::forms::Value entry;
    const auto* app = platform::forms::Application::Current();
    if (app && app->Resources().TryGetValue(ThemeKeys::ChartColor3, entry))
        if (const auto color = platform::forms::ConvertValue<platform::core::Color>(entry)) SetChartThemeColor(*color);
}

const ViewModelBase::CommandPtr& ChartDetailViewModel::VehicleChangedCommand() {
    return LazyCommand(vehicleChangedCommand_, [this] { return LoadChartAsync(); }, "chart the chosen vehicle");
}

const platform::forms::MemberTable<ChartDetailViewModel>& ChartDetailViewModel::BindableMembers() {
    using Self = ChartDetailViewModel;
    static const auto members =
        platform::forms::MemberTable<Self>()
            .Include(ViewModelBase::BindableMembers())
            .ReadOnly("ChartPoints", [](Self& self) -> ChartPointCollection& { return self.chartPoints_; })
            .ReadOnly("VehicleRows", [](Self& self) -> RowCollection& { return self.headerItems_; })
            .ReadOnly("HasVehicles", &Self::IsContentVisible)
            .ReadOnly("ChartThemeColor", &Self::ChartThemeColor)
            .ReadOnly("Vehicles", [](Self& self) -> VehicleCollection& { return self.vehicles_; })
            .Property("SelectedVehicle", &Self::SelectedVehicle, &Self::SetSelectedVehicle)
            .ReadOnly("Options", [](Self& self) -> ChartOptionCollection& { return self.options_; })
            .Property("SelectedOptionIndex", &Self::SelectedOptionIndex, &Self::SetSelectedOptionIndex)
            .ReadOnly("HeaderItems", [](Self& self) -> RowCollection& { return self.headerItems_; })
            .ReadOnly("Title", &Self::Title)
            .ReadOnly("ChartKind", &Self::ChartKind)
            .ReadOnly("TotalText", &Self::TotalText)
            .ReadOnly("ChartTitle", &Self::ChartTitle)
            .Property("SeriesLabel", &Self::SeriesLabel, &Self::SetSeriesLabel)
            .ReadOnly("ChartSeriesColor", &Self::ChartSeriesColor)
            .ReadOnly("ChartTextColor", &Self::ChartTextColor)
            .ReadOnly("InfoText", &Self::InfoText)
            .Property("IsEmpty", &Self::IsEmpty, &Self::SetIsEmpty)
            .ReadOnly("IsContentVisible", &Self::IsContentVisible)
            .ReadOnly("IsLoaded", &Self::IsLoaded)
            .ReadOnly("VehicleChangedCommand", &Self::VehicleChangedCommand);
    return members;
}

} // namespace kelo
