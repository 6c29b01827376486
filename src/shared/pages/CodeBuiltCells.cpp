/*
 * Builds the visual tree of the message row in code and hangs the row's actions on it. The base
 * constructor lays out the view and binds it by path, so it needs no record. The two derived
 * constructors add only context actions, made through MakeAction, which wraps an operation in an
 * asynchronous click handler. On a click the handler gets the cell from the menu item and the
 * record from the item's parameter, then the operation searches upwards for its list page and
 * starts the delete or restore there. No cell stores a page or a record, as both are looked up at
 * the time of the click.
 */
#include "shared/pages/CodeBuiltCells.h"

#include "platform/core/Errors.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/TintedIconImage.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/pages/RecordT01ListPage.h"
#include "shared/pages/RecordT01ModalListPage.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/EventRelayViews.h"
#include "shared/ui/ValueConverters.h"
#include "shared/ui/rows/ChevronSource.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The unread dot keeps one colour in every theme.
constexpr std::string_view UnreadDotColor = "#2072ED";

// The list page above the cell, or null when the cell is not inside one.
template <class TPage>
TPage* PageAbove(const Element& cell) {
    // FindAncestor returns a reference and so cannot express "not found" in its result. The
    // exception caught here is turned into null, which lets the actions test for a page with a
    // plain condition. Exceptions of other types still pass through to the caller.
    try {
        return &AncestorFinder::FindAncestor<TPage>(cell);
    } catch (const platform::core::InvalidOperationException&) {
        return nullptr;
    }
}

} // namespace

// The row is a horizontal stack of three parts: the dot, a column with the title over the detail
// text, and the chevron. The middle column fills and expands, which keeps the chevron at the far
// end whatever the length of the texts.
CodeBuiltCellBase::CodeBuiltCellBase() {
    auto detail = Make<SmallControl01>({{"LineBreakMode", LineBreakMode::TailTruncation},
                                        {"FontSize", "Medium"},
                                        {"Margin", "0,5,10,5"},
                                        {"Text", Bind("Text1")},
                                        {"Style", ThemeResource(ThemeKeys::LabelStyle040)}},
                                       Id("DetailLabel"));
    // The line limit is set through a method and not in the property list, which is why the label
    // is built ahead of the tree. Anything else to be set on it must also come before the
    // std::move below, since `detail` is empty from then on.
    detail->SetLineLimit(5);
    // The dot's visibility is the inverse of Flag2: a record with Flag2 true hides the dot, one
    // with false shows it. The dot is aligned to the start with 5 of padding above it, so it stays
    // beside the title and does not move to the middle of a tall row.
    SetView(Make<StackLayout>(
        {{"Spacing", 0.0},
         {"Padding", "10,5,10,5"},
         {"Orientation", StackOrientation::Horizontal},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
         {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
        Make<ContentView>(
            {{"Padding", "0,5,0,0"}},
            Make<TintedIconImage>(
                {{"HeightRequest", 12.0},
                 {"WidthRequest", 12.0},
                 {"VerticalOptions", LayoutOptions::Start()},
                 {"TintColor", platform::core::Color::Parse(UnreadDotColor)},
                 {"IsVisible", Binding{.Path = "Flag2", .Converter = std::make_shared<InverseBoolConverter>()}}},
                Id("UnreadDot"))),
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Padding", "10,0,0,0"},
                           {"Spacing", 0.0},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                          Make<Label>({{"FontAttributes", FontAttributes::Bold},
                                       {"FontSize", "Medium"},
                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"LineBreakMode", LineBreakMode::TailTruncation},
                                       {"Margin", "0,0,10,0"},
                                       {"Text", Bind("Detail5")},
                                       {"Style", ThemeResource(ThemeKeys::LabelStyle020)}},
                                      Id("TitleLabel")),
                          Make<Grid>({}, Rows("Auto"), Columns("0.1*"), std::move(detail))),
        Make<Image>({{"Source", MakeChevronSource(ChevronDirection::Reading)},
                     {"HorizontalOptions", LayoutOptions::End()},
                     {"HeightRequest", 12.0}})));
}

// CommandParameter is bound to ".", the binding context itself, so the item carries the record
// that the row is bound to and not one of its fields. The operation is moved into the click
// handler, which owns it from then on.
std::shared_ptr<MenuItem> CodeBuiltCellBase::MakeAction(std::string text, bool destructive, std::string id,
                                                        RowOperation operation) {
    auto action = Make<MenuItem>(
        {{"Text", std::move(text)}, {"IsDestructive", destructive}, {"CommandParameter", Bind(".")}}, Id(std::move(id)));
    action->Clicked.Add(AsyncHandler(
        [operation = std::move(operation)](MenuItem& item) -> platform::async::Task<> {
            // The cell is taken from the item's parent when the click comes, so the handler
            // captures no cell. If the parent is missing or of another kind, the cast gives null
            // and the click ends without running the operation.
            auto* cell = KindCast<CodeBuiltCellBase>(item.Parent());
            if (!cell) co_return;
            // The operation only starts the work and returns its task. Awaiting that task keeps
            // this handler unfinished until the delete or restore is done.
            auto running = operation(*cell, item.CommandParameter().As<std::shared_ptr<RecordT01Model>>());
            co_await running;
        },
        "message row action"));
    return action;
}

// The base constructor has already set the view, so only the action is added here. Its operation
// looks for a RecordT01ListPage alone; under a different kind of page the search gives null.
CodeBuiltCellA::CodeBuiltCellA() {
    ContextActions().Add(MakeAction(AppResources::RecordT01DeleteText(), true, "DeleteAction",
                                    [](CodeBuiltCellBase& cell, std::shared_ptr<RecordT01Model> row) {
                                        auto* page = PageAbove<RecordT01ListPage>(cell);
                                        // Without a page the operation still has to return a task
                                        // that can be awaited, so it returns a completed one and
                                        // the handler's co_await finishes at once.
                                        return page ? page->DeleteRecordAsync(std::move(row))
                                                    : platform::async::Task<>::CompletedTask();
                                    }));
}

// Both operations look for a RecordT01ModalListPage, not the page type that CodeBuiltCellA uses.
// The delete action shares its id and text with the one there but calls DeleteItemAsync.
CodeBuiltCellB::CodeBuiltCellB() {
    auto deleteAction = MakeAction(AppResources::RecordT01DeleteText(), true, "DeleteAction",
                                   [](CodeBuiltCellBase& cell, std::shared_ptr<RecordT01Model> row) {
                                       auto* page = PageAbove<RecordT01ModalListPage>(cell);
                                       return page ? page->DeleteItemAsync(std::move(row))
                                                   : platform::async::Task<>::CompletedTask();
                                   });
    auto restoreAction = MakeAction(AppResources::RecordT01RestoreText(), false, "RestoreAction",
                                    [](CodeBuiltCellBase& cell, std::shared_ptr<RecordT01Model> row) {
                                        auto* page = PageAbove<RecordT01ModalListPage>(cell);
                                        return page ? page->RestoreItemAsync(std::move(row))
                                                    : platform::async::Task<>::CompletedTask();
                                    });
    // The gentle action comes first.
    ContextActions().Add(std::move(restoreAction));
    // The order of the two Add calls sets the order of the actions; the order in which they were
    // created above has no effect.
    ContextActions().Add(std::move(deleteAction));
}

} // namespace kelo
