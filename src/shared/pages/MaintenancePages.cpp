/*
 * Ties the maintenance, log entry and supporting document pages to the code that opens them. The
 * registry receives pages keyed by a menu and a number, while the view models receive a set of
 * functions that they call when they need a page. Those functions build a new page on each call,
 * so two openings never share a page object.
 */
#include "shared/pages/MaintenancePages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/pages/MaintenanceEditPage.h"
#include "shared/pages/MaintenanceListPage.h"
#include "shared/pages/PageOver.h"
#include "shared/pages/RecordT11Pages.h"
#include "shared/pages/ShopSelectionPage.h"
#include "shared/pages/SupportingDocumentPages.h"
#include "shared/pages/VehicleSelectionPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/MainMenuViewModel.h"

#include <memory>
#include <utility>

namespace kelo {

namespace {

// Equal to MaintenanceShortcut, but registered under PageMenu::Tab, so the two numbers name
// different entries.
constexpr int MaintenanceTab = 3;
// The home-screen shortcuts that add a maintenance entry and a log entry.
constexpr int MaintenanceShortcut = 3;
constexpr int LogEntryShortcut = 4;

} // namespace

void RegisterMaintenancePages(PageRegistry& registry) {
    registry.Register<MaintenanceListPage>(PageMenu::Tab, MaintenanceTab);
    registry.Register<RecordT11ListPage>(PageMenu::Main, MainMenuViewModel::LogEntriesKind);
    registry.Register(PageMenu::Shortcut, MaintenanceShortcut,
                      [] { return std::make_shared<MaintenanceEditPage>(0, nullptr); });
    // Shown modally: the log entry's form in its sheet.
    registry.Register(PageMenu::Shortcut, LogEntryShortcut, [] {
        return std::make_shared<SheetContainerPage>(std::make_shared<RecordT11EditPage>(0, nullptr), 4, 3);
    });
}

MaintenancePageMakers MaintenancePageMakersForPages() {
    using PagePtr = MaintenancePageMakers::PagePtr;
    MaintenancePageMakers makers;
    makers.VehicleChooser = PageOver<VehicleSelectionPage>{};
    makers.ShopChooser = PageOver<ShopSelectionPage>{};
    makers.DescriptionEditor = PageOver<DescriptionPage>{};
    makers.DocumentList = PageOver<SupportingDocumentListPage>{};
    // PageOver passes a single argument, and MaintenanceEditPage takes a number before its record,
    // so this maker is written out. It passes 1 with the row, where the home-screen shortcut
    // passes 0 with no record.
    makers.MaintenanceEditor = [](std::shared_ptr<MaintenanceModel> row) -> PagePtr {
        return std::make_shared<MaintenanceEditPage>(1, std::move(row));
    };
    makers.DocumentEditor = PageOver<SupportingDocumentEditPage>{};
    return makers;
}

} // namespace kelo
