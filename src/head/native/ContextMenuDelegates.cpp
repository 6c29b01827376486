/*
 * Builds the press menus of list rows and photo cells and starts the operation behind a tap or a
 * menu entry. A row or key is resolved against a fresh list from Records(), the record found goes
 * to the delegate's BuildMenu or RowOperation, and the work ends in a call on the shared owner or
 * photo source. Menu entries hold their own copies of that owner and record, so they do not depend
 * on what the delegate selects later. Their operations go through StartWork together with a short
 * text naming the work. The record kept for the preview is set only when a menu is built, not by a
 * tap.
 */
#include "head/native/ContextMenuDelegates.h"

#include "head/app/ImageCache.h"
#include "head/native/PageDelegates.h"
#include "head/app/ThemeColorHelper.h"
#include "head/renderers/SymbolIcons.h"
#include "platform/core/Errors.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo::head {

namespace {

using platform::forms::Value;
using platform::web::MenuEntry;
using namespace menu;

// Own keys, identifiers and symbols of single actions.
constexpr std::string_view ShopsEditSymbol = "shop";
// Names ending in Key are looked up through LocalisedText, those ending in Symbol name a glyph,
// and those ending in Id become the entry's identifier. The glyph and the identifier may share a
// spelling, as here, but they go to different fields of the entry.
constexpr std::string_view ServiceEventKey = "ServiceCalendarEventText";
constexpr std::string_view ServiceEventSymbol = "calendar-event";
constexpr std::string_view ServiceEventId = "calendar-event";
constexpr std::string_view ShopsSecondKey = "MenuCallText";
constexpr std::string_view ShopsSecondSymbol = "action-menu";
constexpr std::string_view ShopsSecondId = "call";
constexpr std::string_view ShopsThirdKey = "ShopShowOnMapText";
constexpr std::string_view ShopsThirdId = "map";
constexpr std::string_view ShopsFourthKey = "ShopOpenWebsiteText";
constexpr std::string_view ShopsFourthSymbol = "link";
constexpr std::string_view ShopsFourthId = "website";
// The entry's second action opens its shop's contact link: it calls the shop.
constexpr std::string_view MaintenanceSecondKey = "MenuCallText";
// The label key is the same as the shops' call entry, so both read alike; the identifiers differ,
// "call-shop" here and "call" there.
constexpr std::string_view MaintenanceSecondId = "call-shop";
constexpr std::string_view VehiclesEditKey = "MenuEditVehicleText";
constexpr std::string_view VehiclesSecondKey = "MenuPrimaryVehicleText";
constexpr std::string_view VehicleMediaKey = "MediaPageTitleText";
constexpr std::string_view VehicleMediaId = "vehicle-media";
constexpr std::string_view VehiclesSecondId = "primary";
// This is the shown title itself, not a text key: the documents menu passes it on without
// LocalisedText, so it stays the same in every language.
constexpr std::string_view DocumentsSecondTitle = "Open";
constexpr std::string_view DocumentsSecondId = "open";
constexpr std::string_view PhotoFirstKey = "MenuShareText";
constexpr std::string_view PhotoFirstSymbol = "share";
constexpr std::string_view PhotoFirstId = "share-photo";
constexpr std::string_view PhotoSecondKey = "MenuCoverPhotoText";
constexpr std::string_view PhotoSecondId = "cover";

// Wraps an operation as a menu entry's Run. Nothing starts while the menu is built; the operation
// is called through StartWork when the entry runs. The closure passes its captures on without
// moving them out, so the same entry can be run more than once.
std::function<void()> Acting(std::function<platform::async::Task<>()> operation, std::string what) {
    return [operation = std::move(operation), what = std::move(what)] { StartWork(operation, what); };
}

// A photo action without a task, started and reported like the others.
std::function<void()> Calling(std::function<void()> action, std::string what) {
    // The co_return below makes the lambda a coroutine, which gives a plain action the task type
    // Acting expects. The body reads action from the closure, so the closure has to live until the
    // body has run.
    return Acting([action = std::move(action)]() -> platform::async::Task<> {
        action();
        co_return;
    }, std::move(what));
}

// Copies symbol and id into strings the entry owns, so the views passed in need to live only for
// this call. An empty symbol leaves the entry without a glyph name, and an empty run leaves it
// with nothing to start.
MenuEntry Action(std::string title, std::string_view symbol, std::string_view id, std::function<void()> run) {
    MenuEntry entry;
    entry.Title = std::move(title);
    entry.Symbol = std::string(symbol);
    entry.Id = std::string(id);
    entry.Run = std::move(run);
    return entry;
}

// The destructive submenu: cancel (does nothing) and the confirming delete.
MenuEntry DeleteSubmenu(std::string_view cancelId, std::string_view deleteId, std::function<void()> remove) {
    // The group and the delete entry inside it share one label, and the group has neither an
    // identifier nor a run of its own. Only the group is marked destructive, not its two children.
    MenuEntry submenu = Action(LocalisedText(MenuDeleteKey), SymbolMenuDeleteGroup, {}, {});
    submenu.Destructive = true;
    submenu.Children.push_back(Action(LocalisedText(MenuCancelKey), SymbolMenuCancel, cancelId, {}));
    submenu.Children.push_back(Action(LocalisedText(MenuDeleteKey), SymbolMenuDelete, deleteId, std::move(remove)));
    return submenu;
}

// The root only carries the children, in the order given, which is the order of the menu; it gets
// no identifier and no run.
MenuEntry Root(std::vector<MenuEntry> children) {
    MenuEntry root;
    root.Title = std::string(MenuRootTitle);
    root.Children = std::move(children);
    return root;
}

// The owner's operation on the record captured with the menu.
template <auto Operation>
std::function<void()> OnRecord(const std::shared_ptr<IRecordListOwner>& owner, const Value& record, std::string what) {
    // Operation is a pointer to a member of the interface, and calling through it still dispatches
    // virtually, so the owner's override runs. Owner and record are captured by value: the shared
    // pointer keeps the owner alive as long as the menu entry exists, and the record stays the one
    // the menu was built for even if the list changes.
    return Acting([owner, record] { return ((*owner).*Operation)(record); }, std::move(what));
}

} // namespace

// A name without a known glyph yields nothing rather than an error, so SymbolSvg is asked only for
// symbols that HasSymbol confirms.
platform::web::SymbolDrawer MenuSymbols() {
    return [](std::string_view symbol) -> std::optional<platform::web::Node> {
        if (!HasSymbol(symbol)) return std::nullopt;
        return SymbolSvg(symbol, 20, std::nullopt, {});
    };
}

// With a culture set, the lookup uses it; without one, the resource manager chooses. A missing
// text falls back to its key: "Edit" would still read well, while "MenuCallText" would appear as
// it is written.
std::string LocalisedText(std::string_view key) {
    const auto& resources = AppResources::ResourceManager();
    const auto culture = AppResources::Culture();
    auto text = culture ? resources.GetString(key, *culture) : resources.GetString(key);
    return text ? std::move(*text) : std::string(key);
}

// Both parameters are taken by value because the coroutine needs them after it suspends for the
// answer; references could be gone by then. The delete's task is not even created until the answer
// is yes, and a failure in either step passes to the awaiting caller.
platform::async::Task<> DeleteIfConfirmedAsync(std::string question, std::function<platform::async::Task<>()> remove) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(std::move(question));
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    auto deleting = remove();
    co_await deleting;
}

// This is an ordinary function, not a coroutine, so the exception leaves at the call itself and no
// task is returned. A delegate whose menu or tap uses the second action needs an owner that
// overrides this; the same holds for the third and fourth.
platform::async::Task<> IRecordListOwner::SecondActionAsync(Value) {
    throw platform::core::NotSupportedException("This list offers no second action");
}

platform::async::Task<> IRecordListOwner::ThirdActionAsync(Value) {
    throw platform::core::NotSupportedException("This list offers no third action");
}

platform::async::Task<> IRecordListOwner::FourthActionAsync(Value) {
    throw platform::core::NotSupportedException("This list offers no fourth action");
}

// Takes one snapshot of the records and uses it for the range check and the record, so the two
// agree. A row past the end, or any row of an empty list, returns nothing and leaves the selected
// record as it was.
std::optional<ContextMenuConfiguration> ContextMenuDelegate::ContextMenuConfigurationForRow(std::size_t row) {
    const auto records = Records();
    if (row >= records.size()) return std::nullopt;
    // Set before the menu is built, as the menu, the preview and SelectedRecord() all refer to
    // this record.
    selected_ = records[row];
    ContextMenuConfiguration configuration;
    // Without key identification the name is the position: row 3 gives "0.3". Such a name says
    // nothing about the record, so after an insertion above it the same name stands for another
    // one.
    configuration.Identifier = identifiesByKey_ ? platform::web::RowKeyOf(selected_) : "0." + std::to_string(row);
    configuration.Menu = BuildMenu(selected_);
    configuration.Preview = preview_;
    configuration.Record = selected_;
    return configuration;
}

// Searches in row order and returns the first match: with keys a, b, b, asking for "b" gives row
// 1. An empty key is refused up front, so it cannot match a record whose own key is empty.
std::optional<std::size_t> ContextMenuDelegate::RowOfKey(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    const auto records = Records();
    for (std::size_t row = 0; row < records.size(); ++row)
        if (platform::web::RowKeyOf(records[row]) == key) return row;
    return std::nullopt;
}

// Finds the row first and then reads the records a second time through the row method, whose range
// check covers a list that became shorter in between. The configuration's identifier still follows
// the delegate's own setting, so it may be an index path although a key was asked for.
std::optional<ContextMenuConfiguration> ContextMenuDelegate::ContextMenuConfigurationForKey(std::string_view key) {
    const auto row = RowOfKey(key);
    return row ? ContextMenuConfigurationForRow(*row) : std::nullopt;
}

// The row is tested before it is read, so an unknown key returns false and starts nothing.
bool ContextMenuDelegate::SelectKey(std::string_view key) {
    const auto row = RowOfKey(key);
    return row && SelectRow(*row);
}

// True means the operation was handed to StartWork, not that it finished or succeeded. The
// selected record stays untouched, so a tap does not change what an open preview reads.
bool ContextMenuDelegate::SelectRow(std::size_t row) {
    auto records = Records();
    if (row >= records.size()) return false;
    // The record is moved out of the local snapshot into the closure, so later list changes do not
    // affect it. The delegate itself is captured as a plain pointer and must still exist when the
    // closure is called.
    StartWork([this, record = std::move(records[row])] { return RowOperation(record); }, "opening a row");
    return true;
}

RecordMenuDelegate::RecordMenuDelegate(std::shared_ptr<IRecordListOwner> owner, bool identifiesByKey, MenuPreviewKind preview)
    : ContextMenuDelegate(identifiesByKey, preview), OwnerViewModel(std::move(owner)) {
    // The other methods use the owner without a null check and rely on this one. The member is
    // const, so it cannot become null later.
    if (!OwnerViewModel) throw platform::core::ArgumentNullException("owner");
}

std::vector<Value> RecordMenuDelegate::Records() const { return OwnerViewModel->Records(); }

// The default for a tap is to edit; the documents delegate overrides it to open instead.
platform::async::Task<> RecordMenuDelegate::RowOperation(Value record) { return OwnerViewModel->EditAsync(std::move(record)); }

// The two fixed arguments in these constructors decide how a menu is named (true for the record
// key, false for the index path) and which preview goes with it. Expenses, vehicles and documents
// in tables use the key; the rest of this group use the position.
ExpensesUITableViewDelegate::ExpensesUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), true, MenuPreviewKind::None) {}
MaintenanceUITableViewDelegate::MaintenanceUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), false, MenuPreviewKind::None) {}
ShopsUITableViewDelegate::ShopsUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), false, MenuPreviewKind::None) {}
VehiclesUITableViewDelegate::VehiclesUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), true, MenuPreviewKind::Vehicle) {}
SupportingDocumentsUITableViewDelegate::SupportingDocumentsUITableViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), true, MenuPreviewKind::Document) {}
VehicleCollectionViewDelegate::VehicleCollectionViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), false, MenuPreviewKind::None) {}
ScheduledServiceUICollectionViewDelegate::ScheduledServiceUICollectionViewDelegate(std::shared_ptr<IRecordListOwner> owner)
    : RecordMenuDelegate(std::move(owner), false, MenuPreviewKind::None) {}

MenuEntry ExpensesUITableViewDelegate::BuildMenu(const Value& record) {
    return Root({Action(LocalisedText(MenuEditKey), {}, MenuEditId, OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing an expense")),
                 DeleteSubmenu(MenuCancelId, MenuDeleteId,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting an expense"))});
}

// The owner behind this list has to override the second action, or the call entry ends in
// NotSupportedException.
MenuEntry MaintenanceUITableViewDelegate::BuildMenu(const Value& record) {
    return Root({Action(LocalisedText(MenuEditKey), {}, MenuEditId,
                        OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a maintenance entry")),
                 Action(LocalisedText(MaintenanceSecondKey), SymbolMenuShared, MaintenanceSecondId,
                        OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record, "calling the shop of a maintenance entry")),
                 DeleteSubmenu(MenuCancelId, MenuDeleteId,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a maintenance entry"))});
}

// The entries are created in one order and shown in another: call, map, website, edit, then the
// delete group. This menu uses all three optional actions, so its owner must override each of
// them.
MenuEntry ShopsUITableViewDelegate::BuildMenu(const Value& record) {
    auto edit = Action(LocalisedText(MenuEditKey), ShopsEditSymbol, MenuEditId,
                       OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a shop"));
    auto second = Action(LocalisedText(ShopsSecondKey), ShopsSecondSymbol, ShopsSecondId,
                         OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record, "calling a shop"));
    auto third = Action(LocalisedText(ShopsThirdKey), SymbolMenuShared, ShopsThirdId,
                        OnRecord<&IRecordListOwner::ThirdActionAsync>(OwnerViewModel, record, "showing a shop on the map"));
    auto fourth = Action(LocalisedText(ShopsFourthKey), ShopsFourthSymbol, ShopsFourthId,
                         OnRecord<&IRecordListOwner::FourthActionAsync>(OwnerViewModel, record, "opening a shop's website"));
    return Root({std::move(second), std::move(third), std::move(fourth), std::move(edit),
                 DeleteSubmenu(MenuCancelId, MenuDeleteId,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a shop"))});
}

// The second entry is built on its own because its tint has to be set before it joins the
// children.
MenuEntry VehiclesUITableViewDelegate::BuildMenu(const Value& record) {
    auto second = Action(LocalisedText(VehiclesSecondKey), SymbolMenuSecond, VehiclesSecondId,
                         OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record, "choosing the primary vehicle"));
    // The star keeps its own colour instead of the menu's.
    second.Tint = std::string(MenuVehicleTintText);
    return Root({Action(LocalisedText(VehiclesEditKey), {}, MenuEditId,
                        OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a vehicle")),
                 std::move(second),
                 DeleteSubmenu(MenuCancelId, MenuDeleteId,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a vehicle"))});
}

// Uses the "-item" identifiers ("edit-item", "cancel-item", "delete-item"), unlike the other table
// menus here; code that matches entries by identifier has to tell the two sets apart.
MenuEntry SupportingDocumentsUITableViewDelegate::BuildMenu(const Value& record) {
    return Root({Action(LocalisedText(MenuEditKey), {}, MenuEditIdB,
                        OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a document")),
                 Action(std::string(DocumentsSecondTitle), {}, DocumentsSecondId,
                        OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record, "opening a document")),
                 DeleteSubmenu(MenuCancelIdB, MenuDeleteIdB,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a document"))});
}

// Acts on the record of the menu built last, so a menu must have been built first; before that the
// selected record is just a default value. The record is copied now, and a menu built for another
// row afterwards does not redirect the opening.
void SupportingDocumentsUITableViewDelegate::WillPerformPreviewAction() {
    StartWork([owner = OwnerViewModel, record = SelectedRecord()] { return owner->SecondActionAsync(record); }, "opening a document");
}

platform::async::Task<> SupportingDocumentsUITableViewDelegate::RowOperation(Value record) {
    return OwnerViewModel->SecondActionAsync(std::move(record));
}

// Here the delete group comes first, and the identifiers are the "-item" ones. The menu uses the
// second and fourth actions but not the third, so an owner may leave the third at its throwing
// default. The primary entry has neither symbol nor tint, unlike the one in the table's menu.
MenuEntry VehicleCollectionViewDelegate::BuildMenu(const Value& record) {
    return Root({DeleteSubmenu(MenuCancelIdB, MenuDeleteIdB,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a vehicle")),
                 Action(LocalisedText(MenuEditKey), {}, MenuEditIdB,
                        OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a vehicle")),
                 Action(LocalisedText(VehiclesSecondKey), {}, VehiclesSecondId,
                        OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record, "choosing the primary vehicle")),
                 // The vehicle's one photo page: its photos and files by year, with
                 // the swipe viewer (delete) and the cover in each photo's menu.
                 Action(LocalisedText(VehicleMediaKey), {}, VehicleMediaId,
                        OnRecord<&IRecordListOwner::FourthActionAsync>(OwnerViewModel, record,
                                                                       "opening a vehicle's photos and files"))});
}

// The calendar entry runs the owner's second action, which therefore has to be overridden for this
// list.
MenuEntry ScheduledServiceUICollectionViewDelegate::BuildMenu(const Value& record) {
    return Root({Action(LocalisedText(MenuEditKey), {}, MenuEditId,
                        OnRecord<&IRecordListOwner::EditAsync>(OwnerViewModel, record, "editing a scheduled service")),
                 Action(LocalisedText(ServiceEventKey), ServiceEventSymbol, ServiceEventId,
                        OnRecord<&IRecordListOwner::SecondActionAsync>(OwnerViewModel, record,
                                                                       "offering a service's calendar event")),
                 DeleteSubmenu(MenuCancelId, MenuDeleteId,
                               OnRecord<&IRecordListOwner::DeleteAsync>(OwnerViewModel, record, "deleting a scheduled service"))});
}

VehiclePhotosUICollectionViewDelegate::VehiclePhotosUICollectionViewDelegate(std::shared_ptr<VehiclePhotoSource> source)
    : ContextMenuDelegate(true, MenuPreviewKind::Image), OwnerViewModel(std::move(source)) {
    // As with the record delegates, this check lets the methods below use the source without
    // testing it.
    if (!OwnerViewModel) throw platform::core::ArgumentNullException("source");
}

std::vector<Value> VehiclePhotosUICollectionViewDelegate::Records() const { return OwnerViewModel->Photos(); }

// The photo actions are plain calls without a task, so they go through Calling instead of
// OnRecord. Both closures hold the source and the photo by value and stay valid apart from the
// delegate.
MenuEntry VehiclePhotosUICollectionViewDelegate::BuildMenu(const Value& photo) {
    auto source = OwnerViewModel;
    return Root({Action(LocalisedText(PhotoFirstKey), PhotoFirstSymbol, PhotoFirstId,
                        Calling([source, photo] { source->FirstPhotoAction(photo); }, "sharing a photo")),
                 Action(LocalisedText(PhotoSecondKey), SymbolMenuSecond, PhotoSecondId, Calling([source, photo] {
                     // The photo's cell loads its picture anew afterwards.
                     ImageCache::Instance().Remove(platform::web::RowKeyOf(photo));
                     // Runs after the cached picture is dropped: in the other order, a cell
                     // redrawn during this call could still take the old picture from the cache.
                     // If the action fails, the cache entry is already gone.
                     source->SecondPhotoAction(photo);
                 }, "choosing the cover photo"))});
}

// A tap opens the photo; sharing it and making it the cover are reached through the menu.
platform::async::Task<> VehiclePhotosUICollectionViewDelegate::RowOperation(Value photo) {
    return OwnerViewModel->OpenPhotoAsync(std::move(photo));
}

} // namespace kelo::head
