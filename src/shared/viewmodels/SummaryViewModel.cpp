/*
 * Loads the chosen vehicle's expenses and turns them into the point lists, range texts and total
 * the statistics tab binds to. InitializeAsync reads the vehicles, selects the first and loads its
 * statistics. A choice in the chooser goes through ReloadIfVehicleAsync, which stores it, runs the
 * same two loads and leaves a flag that lets the next InitializeAsync skip them. Overlapping
 * statistics loads are told apart by loadGeneration_, compared after each wait. The data per kind
 * sits in two arrays indexed by the kind's position in statistics::CardKinds.
 */
#include "shared/viewmodels/SummaryViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IChartDataFacade.h"
#include "shared/services/IDocumentService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/ChartKinds.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Guid;

// The names here must equal those the setters pass to SetProperty, or a binding would miss the
// change.
const platform::forms::MemberTable<SummaryRecord>& SummaryRecord::BindableMembers() {
    static const auto members = platform::forms::MemberTable<SummaryRecord>()
                                    .ReadOnly("VehicleId", &SummaryRecord::VehicleId)
                                    .ReadOnly("TotalText", &SummaryRecord::TotalText);
    return members;
}

namespace {

// The position found here is the index into both kindPoints_ and rangeTexts_. If CardKinds began
// with 3, 7, kind 7 would give 1. An unlisted kind throws instead of indexing past the arrays.
std::size_t CardIndexOf(int kind) {
    const auto* found = std::ranges::find(statistics::CardKinds, kind);
    if (found == statistics::CardKinds.end()) throw platform::core::ArgumentOutOfRangeException("kind");
    return static_cast<std::size_t>(found - statistics::CardKinds.begin());
}

// The header row's code when no vehicle is chosen (expenselist::VehicleRow).
constexpr int NoVehicleRowCode = -1;

// Kind 7 is bound as "ChartPoints", while kind 3, for example, would give "Kind3Points". The range
// texts have no such exception: kind 7 uses "Kind7RangeText".
std::string PointsName(int kind) { return kind == 7 ? "ChartPoints" : "Kind" + std::to_string(kind) + "Points"; }

// The file name of the vehicle's picture: the cover the owner chose on the
// photos page (the vehicle's Guid1, which the garage shows too), else its
// earliest photo.
std::optional<std::string> PictureFileName(const Vehicle& vehicle) {
    if (!vehicle.RecordT16) return std::nullopt;
    const RecordT16* earliest = nullptr;
    for (const auto& row : *vehicle.RecordT16) {
        // A row without a file name cannot give a picture, so it is passed over even when it is
        // the chosen cover.
        if (!row || !row->Detail6 || row->Detail6->empty()) continue;
        // The cover ends the search at once, whatever its Number1; the MediaKind test below
        // applies to the fallback alone.
        if (vehicle.Guid1 && row->Id == *vehicle.Guid1) return row->Detail6;
        // The strict comparison keeps the first of equal dates: for rows dated the 5th, the 2nd
        // and the 2nd, the second row wins.
        if (row->Number1 == RecordT16ListViewModel::MediaKind && (!earliest || row->Date1 < earliest->Date1))
            earliest = row.get();
    }
    return earliest ? earliest->Detail6 : std::nullopt;
}

} // namespace

SummaryViewModel::SummaryViewModel(std::shared_ptr<IChartDataFacade> facade, platform::forms::INavigation& navigation,
                                   StatisticsPageMakers pages)
    : Summary_(std::make_shared<SummaryRecord>()), facade_(std::move(facade)), navigation_(navigation),
      pages_(std::move(pages)) {
    // The member is tested, not the parameter, which has already been moved from.
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    ApplyThemeColors();
}

ChartPointCollection& SummaryViewModel::PointsOfKind(int kind) { return kindPoints_[CardIndexOf(kind)]; }

const std::optional<std::string>& SummaryViewModel::RangeTextOfKind(int kind) const {
    return rangeTexts_[CardIndexOf(kind)];
}

Task<> SummaryViewModel::InitializeAsync() {
    // Only cleared: the page sets it once, so later appearings load without the loading panel.
    std::exception_ptr failure;
    // A theme chosen meanwhile (on the menu tab) colours the charts when the tab shows again.
    ApplyThemeColors();
    // Cleared at every appearing, so that a chooser closed without a choice does not make a later
    // reload look like one from the chooser.
    chooserShown_ = false;
    // The exchange clears the flag as it reads it, so one choice skips one load and the appearing
    // after that loads again.
    if (std::exchange(loadedByChooser_, false)) {
        // The chooser's choice loaded the tab just before its sheet closed.
        SetIsBusy(false);
        co_return;
    }
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto statistics = LoadStatisticsAsync();
        co_await statistics;
    } catch (...) {
        // Kept until the busy state has ended, then rethrown to the caller. A failure to read the
        // vehicles also skips the statistics.
        failure = std::current_exception();
    }
    SetIsBusy(false);
    if (failure) std::rethrow_exception(failure);
}

Task<> SummaryViewModel::LoadVehiclesAsync() {
    auto reading = facade_->GetVehiclesAsync();
    const auto records = co_await reading;
    if (records.empty()) {
        SetIsContentVisible(false);
        Vehicles_.Clear();
    } else {
        SetIsContentVisible(true);
        auto ordered = records;
        // The stable sort keeps the stored order within each group: X, Y (flagged), Z becomes Y,
        // X, Z, and Y is then selected below.
        std::ranges::stable_sort(ordered, [](const auto& a, const auto& b) { return a->Flag1 && !b->Flag1; });
        std::vector<VehicleModelPtr> models;
        for (const auto& vehicle : ordered) {
            auto model = std::make_shared<VehicleModel>();
            model->SetId(vehicle->Id);
            model->SetName(vehicle->Name);
            model->SetText1(vehicle->Text1);
            model->SetDetail9(vehicle->Detail9);
            model->SetFlag1(vehicle->Flag1);
            // ApplySelectedVehicle later builds the picture's path from this name, so a model
            // without it shows no picture.
            model->SetExtraText4(PictureFileName(*vehicle));
            models.push_back(std::move(model));
        }
        Vehicles_.ReplaceRange(std::move(models));
    }
    // This replaces any earlier selection with a model made here. To keep a choice across a reload
    // it must be stored first, as ReloadIfVehicleAsync does.
    SetSelectedVehicle(Vehicles_.Count() > 0 ? Vehicles_[0] : nullptr);
}

Task<> SummaryViewModel::LoadStatisticsAsync() {
    // Taking a new number makes the loads before it stale. If load 1 is still waiting when load 2
    // starts, the counter is 2, and load 1 stops when it resumes.
    const std::uint64_t generation = ++loadGeneration_;
    try {
        auto loading = LoadStatisticsCoreAsync(generation);
        co_await loading;
        // A stale load returns from the core without an error, so the number has to be compared
        // again here.
        if (generation == loadGeneration_) SetIsLoaded(true);
    } catch (...) {
        platform::core::Log::Warning("SummaryViewModel: statistics load failed: " +
                                     DescribeFailure(std::current_exception()));
        // A stale load's failure is logged but must not put an error title over the newer load's
        // result.
        if (generation == loadGeneration_) {
            SetIsEmpty(true);
            SetTitle(AppResources::StatisticsLoadFailedText());
        }
    }
    SetIsBusy(false);
}

Task<> SummaryViewModel::LoadStatisticsCoreAsync(std::uint64_t generation) {
    SetTitle(std::nullopt);
    // The empty key stands until ApplySelectedVehicle sets a real one, so with no selection the
    // load takes the branch without expenses.
    Summary_->SetVehicleId(Guid());
    SetIsEmpty(true);
    SetHasKindTotals(false);
    SetNoExpensesText(std::nullopt);
    // The builders below only append, so the lists must be emptied before each fill or the points
    // would double.
    ResetPointLists();
    ApplySelectedVehicle();
    // A copy, because a newer load may change the summary's key while this one waits.
    const Guid vehicleId = Summary_->VehicleId();
    auto readingKinds = facade_->GetKindRecordsAsync();
    const auto kinds = co_await readingKinds;
    if (generation != loadGeneration_) co_return;
    if (vehicleId != Guid()) {
        auto readingExpenses = facade_->GetExpenseAmountsByVehicleAsync(vehicleId);
        const auto expenses = co_await readingExpenses;
        if (generation != loadGeneration_) co_return;
        // Nine charts of nothing say less than one line that there is nothing yet.
        if (expenses.empty()) SetNoExpensesText(AppResources::StatisticsNoExpensesText());
        // The sum takes the whole expense list, not only the kinds that have a card.
        Summary_->SetTotalText(ExpenseTexts::AmountText(statistics::Sum(expenses)));
        KindColors_.ReplaceRange(ChartPalette::For(ChartPalette::OverviewPaletteText));
        ComputeKindTotals(expenses, KindTotals_);
        // Each kind in BuildKinds must also be in CardKinds, since PointsOfKind throws for one
        // that is not, and that would fail the whole load.
        for (const int kind : statistics::BuildKinds) BuildKindPoints(expenses, kinds, kind, PointsOfKind(kind));
    } else {
        Summary_->SetTotalText(ExpenseTexts::AmountText(platform::core::Decimal()));
        for (const int kind : statistics::BuildKinds) BuildEmptyKindPoints(kinds, kind, PointsOfKind(kind));
    }
}

Task<> SummaryViewModel::ReloadIfVehicleAsync() {
    if (!selectedVehicle_) co_return;
    const Guid id = selectedVehicle_->Id();
    // Remembered first, so that the vehicles read again put this one first,
    // with its picture (the chooser's own rows carry none).
    auto remembering = facade_->SetPrimaryVehicleAsync(id);
    co_await remembering;
    // Swaps the chooser's row in selectedVehicle_ for a model built here, which the statistics
    // load needs for the picture.
    auto vehicles = LoadVehiclesAsync();
    co_await vehicles;
    auto loading = LoadStatisticsAsync();
    co_await loading;
    // The tab's appearing as the chooser's sheet closes finds it loaded.
    if (chooserShown_) loadedByChooser_ = true;
}

// Stores the choice as ReloadIfVehicleAsync does, but reads nothing again.
Task<> SummaryViewModel::RememberVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto remembering = facade_->SetPrimaryVehicleAsync(selectedVehicle_->Id());
    co_await remembering;
}

Task<> SummaryViewModel::OpenVehicleSelectionAsync() {
    // The header's rows are asked, not selectedVehicle_. A header with no rows yet does not count
    // as the no-vehicle row and lets the chooser open.
    const bool noVehicleRow = std::ranges::any_of(
        HeaderItems_, [](const auto& row) { return row->Number2() == NoVehicleRowCode; });
    if (noVehicleRow || !pages_.VehicleChooser) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(pages_.VehicleChooser(shared_from_this()), 4, 3);
    // Set before the push is awaited, so that a choice made while it is still pending is
    // recognised as the chooser's.
    chooserShown_ = true;
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> SummaryViewModel::OpenPicturePageAsync(platform::forms::Value picture) {
    const auto* path = picture.TryGet<std::string>();
    if (!path || path->empty() || !pages_.PictureViewer) co_return;
    auto presenting = navigation_.PushModalAsync(pages_.PictureViewer(*path));
    co_await presenting;
}

Task<> SummaryViewModel::ShowVehicleDocumentAsync(platform::forms::Value) {
    // The dialog has to be awaited, and C++ allows no co_await inside a catch handler, so the
    // handler only sets this flag.
    bool failed = false;
    try {
        const auto& path = VehicleImagePath();
        // Thrown so that a missing picture takes the same way to the log and the dialog as a
        // failed preview.
        if (!path || !selectedVehicle_) throw platform::core::InvalidOperationException("The vehicle has no picture");
        auto documents = platform::core::DependencyService::Get<IDocumentService>();
        auto previewing = documents->PreviewPictureAsPdfAsync(selectedVehicle_->ExtraText4().value_or(std::string()),
                                                              *path);
        co_await previewing;
    } catch (const std::exception& error) {
        // The owner reads a text of their own language; the log keeps the cause.
        platform::core::Log::Warning(std::string("The vehicle's picture could not be shown: ") + error.what());
        failed = true;
    }
    if (failed) {
        auto showing = DialogHelper::ShowErrorAsync(AppResources::DocumentNotShownText());
        co_await showing;
    }
}

// Empties the collections without replacing them, so references from PointsOfKind stay good. The
// range texts are left alone until the builders overwrite them.
void SummaryViewModel::ResetPointLists() {
    KindTotals_.Clear();
    for (auto& points : kindPoints_) points.Clear();
}

void SummaryViewModel::ApplySelectedVehicle() {
    // Cleared first, so that each early return below leaves no picture of the vehicle shown
    // before.
    SetVehicleImagePath(std::nullopt);
    if (Vehicles_.Count() == 0 || !selectedVehicle_) return;
    Summary_->SetVehicleId(selectedVehicle_->Id());
    const auto fileName = selectedVehicle_->ExtraText4();
    if (!fileName || fileName->empty()) return;
    try {
        SetVehicleImagePath(
            AppPaths::CombineInDataFolder(selectedVehicle_->Id().ToString(), AppConstants::MediaFolderName, *fileName)
                .string());
    } catch (const platform::core::ArgumentException&) {
        // A name that would lead out of the vehicle's folder (it may come from the cloud) shows no picture.
    }
}

void SummaryViewModel::ApplyThemeColors() {
    const ColorTextPair colors = ThemeStyleMap::ChartColorPair();
    SetChartSeriesColor(colors.First);
    // The texts sit on the cards, where the theme's own chart text colour may not read.
    SetChartTextColor(ThemeStyleMap::ChartCardTextColor());
}

// Without a selection the row carries NoVehicleRowCode, which OpenVehicleSelectionAsync looks for.
// The loads above do not call this method.
void SummaryViewModel::BuildVehicleRow() {
    // One row: appending at every appearing would grow the header.
    HeaderItems_.ReplaceRange(std::vector{expenselist::VehicleRow(selectedVehicle_.get())});
}

void SummaryViewModel::ComputeKindTotals(const std::vector<std::shared_ptr<Expense>>& expenses,
                                         ChartPointCollection& target) {
    target.AddRange(statistics::KindTotals(expenses));
    // Follows the points, not the expenses: expenses that yield no totals leave it false.
    SetHasKindTotals(target.Count() > 0);
}

void SummaryViewModel::BuildKindPoints(const std::vector<std::shared_ptr<Expense>>& expenses,
                                       const std::vector<std::shared_ptr<KindRecord>>& kinds, int kind,
                                       ChartPointCollection& target) {
    // Looked up before anything is written, so a missing option row throws with the target and the
    // range text untouched.
    const ChartPeriod period = statistics::PeriodOfKind(kinds, kind);
    auto built = statistics::BuildPeriodPoints(period, statistics::OfKind(expenses, kind), platform::core::Clock::Now());
    target.AddRange(std::move(built.Points));
    SetKindRangeText(kind, std::move(built.RangeText));
}

void SummaryViewModel::BuildEmptyKindPoints(const std::vector<std::shared_ptr<KindRecord>>& kinds, int kind,
                                            ChartPointCollection& target) {
    // The same period lookup as with expenses, so a missing option row fails here too, even though
    // there is nothing to chart.
    auto built = statistics::EmptyPeriodPoints(statistics::PeriodOfKind(kinds, kind), platform::core::Clock::Now());
    target.AddRange(std::move(built.Points));
    SetKindRangeText(kind, std::move(built.RangeText));
}

// Looks the kind up itself instead of through CardIndexOf, which would throw for an unlisted kind.
void SummaryViewModel::SetKindRangeText(int kind, std::optional<std::string> text) {
    const auto* found = std::ranges::find(statistics::CardKinds, kind);
    if (found == statistics::CardKinds.end()) return;
    // The name raised must match the one BindableMembers registers; kind 3 would raise
    // "Kind3RangeText".
    SetProperty(rangeTexts_[static_cast<std::size_t>(found - statistics::CardKinds.begin())], std::move(text),
                "Kind" + std::to_string(kind) + "RangeText");
}

const ViewModelBase::CommandPtr& SummaryViewModel::OpenCommand() {
    // The lambda holds a plain this, so the command must not run once the view model is gone.
    return LazyCommand<platform::forms::Value>(
        OpenCommand_, [this](platform::forms::Value unused) { return ShowVehicleDocumentAsync(std::move(unused)); },
        "show the vehicle's picture");
}

const ViewModelBase::CommandPtr& SummaryViewModel::VehicleCommand() {
    return LazyCommand(VehicleCommand_, [this] { return OpenVehicleSelectionAsync(); }, "choose the vehicle");
}

const platform::forms::MemberTable<SummaryViewModel>& SummaryViewModel::BindableMembers() {
    static const auto members = [] {
        using Self = SummaryViewModel;
        auto table = KELO_VIEW_MODEL_TABLE(Self, ViewModelBase, KELO_SUMMARY_MEMBERS)
                         .Property("SelectedVehicle", &Self::SelectedVehicle, &Self::SetSelectedVehicle);
        // Adds two members per card; a first kind of 3 would register "Kind3Points" and
        // "Kind3RangeText", both reading index 0. The getters capture i by value because they
        // outlive the loop. Both arrays have 9 places, so CardKinds must not grow past that
        // without them.
        for (std::size_t i = 0; i < statistics::CardKinds.size(); ++i) {
            const int kind = statistics::CardKinds[i];
            std::move(table)
                .ReadOnly(PointsName(kind), [i](Self& self) -> ChartPointCollection& { return self.kindPoints_[i]; })
                        .ReadOnly("Kind" + std::to_string(kind) + "RangeText",
                                  [i](Self& self) -> const std::optional<std::string>& { return self.rangeTexts_[i]; });
        }
        return table;
    }();
    return members;
}

} // namespace kelo
