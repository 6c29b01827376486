// The shell's views that no page of the program shows, with a binding
// context of the shape they expect: the selection list page, the picker
// view and the theme card.

#include "platform/core/Color.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/TableView.h"
#include "platform/forms/testing/TestDriver.h"
#include "shared/app/AppResources.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/pages/CellListPage.h"
#include "shared/pages/RootXamlViewA.h"
#include "shared/ui/rows/ItemView03.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace shellviewstest {

using namespace kelo;
using namespace platform::forms;

// Binds three views to hand-made contexts and reads back what their controls then show. Rows from
// MakeRow go into a Context, the view receives it through SetBindingContext, and the checks read
// the view's controls or ask the driver what is on screen. The card takes a Row directly as its
// context. Values changed after the binding must reach the view without binding again, and a
// choice made in the picker must travel the other way, into the context.
#define ROW_PROPERTIES(PLAIN, NOTIFYING)              \
    NOTIFYING(std::optional<std::string>, Name)       \
    NOTIFYING(std::optional<std::string>, Text1)      \
    NOTIFYING(std::optional<std::string>, ExtraText3) \
    NOTIFYING(platform::core::Color, Colour1)         \
    NOTIFYING(bool, ExtraFlag1)

// The property list goes to KELO_PROPERTIES inside the class and to KELO_DEFINE_MEMBERS after it,
// so a new property is added in the list alone and both expansions stay in step.
class Row : public ObservableBase {
public:
    KELO_PROPERTIES(Row, ROW_PROPERTIES)
};
KELO_DEFINE_MEMBERS(Row, ROW_PROPERTIES)

using Rows = platform::core::ObservableCollection<std::shared_ptr<Row>>;

// SelectedItem is a plain Value, not a pointer to a Row, so the test has to unwrap it with
// AsPointer before comparing it with a row.
#define CONTEXT_PROPERTIES(PLAIN, NOTIFYING)             \
    NOTIFYING(std::shared_ptr<Rows>, Vehicles)           \
    NOTIFYING(std::shared_ptr<Rows>, Items)              \
    NOTIFYING(platform::forms::Value, SelectedItem)      \
    NOTIFYING(bool, IsBusy)                              \
    NOTIFYING(bool, IsEmpty)                             \
    NOTIFYING(std::optional<std::string>, Message)

// One context serves two tests: the list page test fills Vehicles and the overlay properties, the
// picker test fills Items and reads SelectedItem. Both collections are shared pointers and must be
// set before a row can be added.
class Context : public ObservableBase {
public:
    KELO_PROPERTIES(Context, CONTEXT_PROPERTIES)
};
KELO_DEFINE_MEMBERS(Context, CONTEXT_PROPERTIES)

std::shared_ptr<Row> MakeRow(std::string name, bool flag = false) {
    // The name and the flag vary; the other values are the same for each row, which is why a test
    // can expect "Sample" whatever name it passed.
    auto row = std::make_shared<Row>();
    row->SetName(std::move(name));
    row->SetText1("A second line");
    row->SetExtraText3("Sample");
    row->SetColour1(platform::core::Color::FromRgb(10, 20, 30));
    row->SetExtraFlag1(flag);
    return row;
}

class ShellViewsTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, and the driver takes the application in
    // its constructor, so app has to stand before driver.
    Application app;
    TestDriver driver{app};
};

TEST_F(ShellViewsTest, TheSelectionListShowsItsRowsAndItsOverlaysFollowTheContext) {
    auto page = std::make_shared<CellListPage>();
    app.SetMainPage(std::make_shared<NavigationPage>(page));
    // Checked before a context is bound, so the rows seen later can have come from nowhere but the
    // context.
    EXPECT_TRUE(page->ChoiceList()->ItemsSource().IsNull()) << "no context, no rows";

    auto context = std::make_shared<Context>();
    context->SetVehicles(std::make_shared<Rows>());
    context->Vehicles()->Add(MakeRow("Van", true));
    context->Vehicles()->Add(MakeRow("Bike"));
    context->SetMessage("Nothing here");
    page->SetBindingContext(context);
    EXPECT_TRUE(driver.IsShown("Van"));
    EXPECT_TRUE(driver.IsShown("Bike"));
    EXPECT_FALSE(page->BusyRow()->IsVisible());

    // Both flags change after the binding, so the checks below hold only if the page follows the
    // context's change notifications.
    context->SetIsBusy(true);
    context->SetIsEmpty(true);
    EXPECT_TRUE(page->BusyRow()->IsVisible());
    EXPECT_EQ(page->NoticeLabel()->Text(), "Nothing here");
    EXPECT_TRUE(driver.IsShown("Nothing here"));
}

TEST_F(ShellViewsTest, ThePickerViewShowsTheItemsByNameAndHandsBackThePickedOne) {
    auto view = std::make_shared<RootXamlViewA>();
    auto context = std::make_shared<Context>();
    context->SetItems(std::make_shared<Rows>());
    const auto first = MakeRow("First");
    const auto second = MakeRow("Second");
    context->Items()->Add(first);
    context->Items()->Add(second);
    view->SetBindingContext(context);

    EXPECT_EQ(view->ItemPicker()->Items(), (std::vector<std::string>{"First", "Second"}));
    // The index counts from zero, so 1 picks "Second". The context must then hold the very row
    // that was added, as the pointers are compared.
    view->ItemPicker()->SetSelectedIndex(1);
    EXPECT_EQ(context->SelectedItem().AsPointer<Row>(), second);
    // The count is asserted, not just expected, because the next line reads element 0 and must not
    // run on an empty root.
    ASSERT_EQ(view->ItemTable()->Root().Count(), 1u);
    EXPECT_EQ(view->ItemTable()->Root()[0], view->ItemSection());
}

TEST_F(ShellViewsTest, TheCardShowsItsRowAndACaptionInTheCultureOfItsMaking) {
    // German is in force while the card is constructed and is reset before the caption is read.
    // "VORSCHAU" therefore shows that the caption was fixed during construction and is not looked
    // up again later.
    AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("de"));
    auto card = std::make_shared<ItemView03>();
    AppResources::SetCulture(std::nullopt);
    EXPECT_EQ(card->CaptionLabel()->Text(), "VORSCHAU");

    card->SetBindingContext(MakeRow("Harbour"));
    EXPECT_EQ(card->SampleLabel()->Text(), "Sample");
}

} // namespace shellviewstest
