#pragma once

#include "head/native/CollectionControllers.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/native/PageDelegates.h"
#include "head/renderers/ViewModelCollectionRenderer.h"
#include "shared/pages/DiffableScheduledServicePage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {
class ItemDetailPage;
struct ServiceRecordChange;
} // namespace kelo

namespace kelo::head {

class ScheduledServiceCell;

// The scheduled-service list's view model as the owner of its rows: a tap
// or Edit opens the service form, the second action offers the service's
// calendar event as an .ics download, and Delete asks the owner first.
class ScheduledServiceListOwner final : public IRecordListOwner {
public:
    explicit ScheduledServiceListOwner(std::shared_ptr<ScheduledServiceListViewModel> viewModel);

    std::vector<platform::forms::Value> Records() const override;
    platform::async::Task<> EditAsync(platform::forms::Value record) override;
    platform::async::Task<> DeleteAsync(platform::forms::Value record) override;
    platform::async::Task<> SecondActionAsync(platform::forms::Value record) override;

private:
    std::shared_ptr<ScheduledServiceListViewModel> viewModel_;
};

// The filter options of the list as the filter sheet's entries: choosing
// one selects its option, which loads its rows.
class ScheduledServiceFilterOwner final : public IServiceFilterOwner {
public:
    explicit ScheduledServiceFilterOwner(std::shared_ptr<ScheduledServiceListViewModel> viewModel);

    std::vector<platform::forms::Value> Filters() const override;
    platform::async::Task<> SelectFilterAsync(platform::forms::Value filter) override;
    // The entries as the sheet's rows take them.
    std::vector<FilterRecord> FilterRecords() const;

private:
    std::shared_ptr<ScheduledServiceListViewModel> viewModel_;
};

// Draws the scheduled-services tab (DiffableScheduledServicePage) as a
// single column of service cards: the title and the date and time at the
// top, a symbol (done, overdue, or plain), the vehicle and shop and the
// description at the bottom. The filter button opens the filter sheet (made
// once and kept), the add button the service form; a tap edits, a card's
// menu edits, downloads the calendar event or deletes. Each appearance
// loads the vehicles and then the rows of the current filter; a change of a
// shown service made elsewhere (RecordsChanged) loads the rows again.
class DiffableScheduledServicePageRenderer final
    : public ViewModelCollectionRenderer<DiffableScheduledServicePage, ScheduledServiceUICollectionViewDelegate> {
public:
    DiffableScheduledServicePageRenderer();

    static constexpr double CardHeight = 200;

    // The cell of one service as the card shows it.
    static void ConfigureCell(ScheduledServiceCell& cell, const ScheduledServiceCoverItem& item);

    const std::shared_ptr<ItemDetailPage>& FilterController() const noexcept { return filterController_; }
    // The filter page as a sheet at half height, with a close button in its bar.
    platform::async::Task<> ShowFilterSheetAsync();
    // Closes the filter sheet; nothing when it is not up.
    platform::async::Task<> DismissFilterAsync();

protected:
    void OnViewModel(platform::forms::Page& page) override;
    platform::web::Node Cell(const platform::forms::Value& record, platform::web::RenderContext& context) override;
    std::vector<BarButton> BarButtons() override;
    platform::async::Task<> LoadAsync() override;
    platform::async::Task<> AppearingAsync() override;

private:
    // Whether a change of state 2 names a service the list shows.
    bool ShowsAnyChanged(const std::vector<ServiceRecordChange>& changes) const;

    std::shared_ptr<ItemDetailPage> filterController_;
    platform::forms::INavigation* navigation_ = nullptr;
    platform::core::Lifetime lifetime_;
};

// The filter sheet's content (ItemDetailPage): the vehicle choice over an
// inset list of the filter entries on a dark translucent ground, each row a
// ServiceFilterCell with a checkmark on the selected one. A tapped row
// chooses its filter through the filter delegate.
class ServiceFilterUIViewController final : public platform::web::ElementRenderer {
public:
    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override;
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override;
};

void RegisterScheduledServiceRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
