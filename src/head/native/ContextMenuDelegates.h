#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Value.h"
#include "platform/web/render/ContextMenu.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// The owner of a list's records, which carries out the rows' actions: the
// list page's view model. Records are the list's items, in row order.
class IRecordListOwner {
public:
    virtual ~IRecordListOwner() = default;
    virtual std::vector<platform::forms::Value> Records() const = 0;
    virtual platform::async::Task<> EditAsync(platform::forms::Value record) = 0;
    virtual platform::async::Task<> DeleteAsync(platform::forms::Value record) = 0;
    // Owners whose menus offer them override these; the others are never asked.
    virtual platform::async::Task<> SecondActionAsync(platform::forms::Value record);
    virtual platform::async::Task<> ThirdActionAsync(platform::forms::Value record);
    virtual platform::async::Task<> FourthActionAsync(platform::forms::Value record);
};

// Asks the owner the question and runs the delete only when confirmed.
platform::async::Task<> DeleteIfConfirmedAsync(std::string question, std::function<platform::async::Task<>()> remove);

// A view model's collection as a list's records, in its order.
template <class Collection>
std::vector<platform::forms::Value> RowsOf(const Collection& rows) {
    std::vector<platform::forms::Value> records;
    records.reserve(rows.Count());
    for (const auto& row : rows) records.emplace_back(row);
    return records;
}

// How the photo page's view model is reached by the photo delegates.
class VehiclePhotoSource {
public:
    virtual ~VehiclePhotoSource() = default;
    virtual std::vector<platform::forms::Value> Photos() const = 0;
    virtual platform::async::Task<> OpenPhotoAsync(platform::forms::Value photo) = 0;
    virtual void FirstPhotoAction(platform::forms::Value photo) = 0;
    virtual void SecondPhotoAction(platform::forms::Value photo) = 0;
};

// The fixed texts, identifiers and symbol names of the row menus. Edit,
// Delete and Cancel are text keys, looked up in the language of the texts.
namespace menu {
inline constexpr std::string_view MenuRootTitle = "";
inline constexpr std::string_view MenuEditKey = "Edit";
inline constexpr std::string_view MenuEditId = "edit";
inline constexpr std::string_view MenuEditIdB = "edit-item";
inline constexpr std::string_view MenuDeleteKey = "Delete";
inline constexpr std::string_view MenuCancelKey = "Cancel";
inline constexpr std::string_view MenuCancelId = "cancel";
inline constexpr std::string_view MenuCancelIdB = "cancel-item";
inline constexpr std::string_view MenuDeleteId = "delete";
inline constexpr std::string_view MenuDeleteIdB = "delete-item";
inline constexpr std::string_view SymbolMenuCancel = "cancel";
inline constexpr std::string_view SymbolMenuDelete = "delete";
inline constexpr std::string_view SymbolMenuDeleteGroup = "delete-group";
inline constexpr std::string_view SymbolMenuShared = "menu-shared";
inline constexpr std::string_view SymbolMenuSecond = "menu-second";
inline constexpr std::string_view MenuVehicleTintText = "#FFCC00";
} // namespace menu

// What a row's menu shows above its entries.
enum class MenuPreviewKind { None, Vehicle, Document, Image };

// The menu of one pressed row: its identifier (the record key, or the
// index path "0.row"), the menu tree and the preview to draw with it.
struct ContextMenuConfiguration {
    std::string Identifier;
    platform::web::MenuEntry Menu;
    MenuPreviewKind Preview = MenuPreviewKind::None;
    platform::forms::Value Record;
};

// The menus of a list's rows. A delegate keeps the record of the row whose
// menu it built last (SelectedRecord), as a preview reads it; each menu's
// actions act on the record captured with that menu, so a second menu built
// meanwhile can never turn an action onto another record. Actions start
// their operation and return; a failure is logged and shown to the owner.
class ContextMenuDelegate {
public:
    virtual ~ContextMenuDelegate() = default;

    // The menu of the row; nothing past the rows.
    std::optional<ContextMenuConfiguration> ContextMenuConfigurationForRow(std::size_t row);
    // The menu of the row whose record has the key; nothing for a key that no
    // row has (the list changed meanwhile).
    std::optional<ContextMenuConfiguration> ContextMenuConfigurationForKey(std::string_view key);
    // Rows never show the selection highlight.
    static bool ShouldHighlightRow(std::size_t) { return false; }
    // Starts what tapping the row (or the item) runs; false past the rows.
    bool SelectRow(std::size_t row);
    // The same for the row whose record has the key; false for a key that no row has.
    bool SelectKey(std::string_view key);

    const platform::forms::Value& SelectedRecord() const noexcept { return selected_; }

    // The records the rows show, in row order.
    virtual std::vector<platform::forms::Value> Records() const = 0;
    // The row whose record has the key now; nothing for a key no row has.
    std::optional<std::size_t> RowOfKey(std::string_view key) const;

protected:
    // identifiesByKey: the configuration is named by the record key, else by its index path.
    ContextMenuDelegate(bool identifiesByKey, MenuPreviewKind preview) : identifiesByKey_(identifiesByKey), preview_(preview) {}

    virtual platform::web::MenuEntry BuildMenu(const platform::forms::Value& record) = 0;
    virtual platform::async::Task<> RowOperation(platform::forms::Value record) = 0;

private:
    bool identifiesByKey_;
    MenuPreviewKind preview_;
    platform::forms::Value selected_;
};

// Delegates over a list page's view model; a row's tap edits its record.
class RecordMenuDelegate : public ContextMenuDelegate {
public:
    std::vector<platform::forms::Value> Records() const override;
    const std::shared_ptr<IRecordListOwner> OwnerViewModel;

protected:
    RecordMenuDelegate(std::shared_ptr<IRecordListOwner> owner, bool identifiesByKey, MenuPreviewKind preview);
    platform::async::Task<> RowOperation(platform::forms::Value record) override;
};

#define KELO_RECORD_MENU_DELEGATE(Name)                                                     \
    class Name final : public RecordMenuDelegate {                                          \
    public:                                                                                 \
        explicit Name(std::shared_ptr<IRecordListOwner> owner);                             \
                                                                                            \
    protected:                                                                              \
        platform::web::MenuEntry BuildMenu(const platform::forms::Value& record) override; \
    };

KELO_RECORD_MENU_DELEGATE(ExpensesUITableViewDelegate)
KELO_RECORD_MENU_DELEGATE(MaintenanceUITableViewDelegate)
KELO_RECORD_MENU_DELEGATE(ShopsUITableViewDelegate)
KELO_RECORD_MENU_DELEGATE(VehiclesUITableViewDelegate)
KELO_RECORD_MENU_DELEGATE(VehicleCollectionViewDelegate)
KELO_RECORD_MENU_DELEGATE(ScheduledServiceUICollectionViewDelegate)

#undef KELO_RECORD_MENU_DELEGATE

// A document row's tap opens the document, as the menu's second action does.
class SupportingDocumentsUITableViewDelegate final : public RecordMenuDelegate {
public:
    explicit SupportingDocumentsUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner);
    // Tapping the document preview runs what the second action runs.
    void WillPerformPreviewAction();

protected:
    platform::web::MenuEntry BuildMenu(const platform::forms::Value& record) override;
    platform::async::Task<> RowOperation(platform::forms::Value record) override;
};

class VehiclePhotosUICollectionViewDelegate final : public ContextMenuDelegate {
public:
    explicit VehiclePhotosUICollectionViewDelegate(std::shared_ptr<VehiclePhotoSource> source);
    std::vector<platform::forms::Value> Records() const override;
    const std::shared_ptr<VehiclePhotoSource> OwnerViewModel;

protected:
    platform::web::MenuEntry BuildMenu(const platform::forms::Value& record) override;
    platform::async::Task<> RowOperation(platform::forms::Value record) override;
};

// Draws the menus' symbols: each glyph takes its entry's colour (or its own tint).
platform::web::SymbolDrawer MenuSymbols();

// A text of the program by key, in the current language; the key itself
// when there is no such text.
std::string LocalisedText(std::string_view key);

} // namespace kelo::head
