// The row cells built in code, in a list as a page shows them: each binds
// its item's members by name (strict bindings fail on a misspelt one),
// follows the item's flags without being rebuilt, and takes its colours
// from the theme and the item.

#include "platform/core/Color.h"
#include "platform/core/CultureInfo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "platform/forms/testing/TreeDump.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/ui/RowGlyph.h"
#include "shared/ui/rows/CodeBuiltRowCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace codebuiltrowcellstest {

using namespace kelo;
using namespace platform::forms;
using platform::core::Color;

// The property list is written once and expanded twice, for the class's properties and for its
// member table, so the two cannot drift apart. The cells bind by these names, so renaming an entry
// breaks its binding. Types from the platform namespaces are spelled out in full, so the list does
// not depend on the using directives.
#define ITEM_PROPERTIES(PLAIN, NOTIFYING)              \
    NOTIFYING(std::optional<std::string>, Name)        \
    NOTIFYING(std::optional<std::string>, Text1)       \
    NOTIFYING(std::optional<std::string>, ExtraText3)  \
    NOTIFYING(platform::core::Color, Colour2)          \
    NOTIFYING(platform::core::Color, Colour3)          \
    NOTIFYING(std::shared_ptr<platform::forms::ImageSource>, Icon) \
    NOTIFYING(std::optional<std::string>, TitleText)   \
    NOTIFYING(std::optional<std::string>, InfoText)    \
    NOTIFYING(bool, IsHighlighted)

// An item with every member the cells bind.
class Item : public ObservableBase {
public:
    KELO_PROPERTIES(Item, ITEM_PROPERTIES)
};
// Must follow the class and use the same list, because it supplies the table through which
// bindings find the members by name.
KELO_DEFINE_MEMBERS(Item, ITEM_PROPERTIES)

class CodeBuiltRowCellsTest : public ::testing::Test {
protected:
    // English is needed for the fixed texts "Details" and "On". The styles end up in the running
    // application's resources, and app is already built when this body runs.
    CodeBuiltRowCellsTest() {
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
        app.SetMainPage(page);
    }
    ~CodeBuiltRowCellsTest() override {
        AppResources::SetCulture(std::nullopt);
        Device::SetFlowDirection(FlowDirection::LeftToRight);
    }

    // Shows one item in a fresh list with C as its row template and returns the row's cell. The
    // list replaces the page's content, so a cell from an earlier call no longer belongs to what
    // is shown and should not be used further.
    template <class C>
    Cell& ShowRow(Value item) {
        list = std::make_shared<ListView>();
        list->SetItemTemplate(std::make_shared<DataTemplate>([] { return std::make_shared<C>(); }));
        list->SetItemsSource(std::vector<Value>{std::move(item)});
        page->SetContent(list);
        return *list->CellAt(0);
    }

    // Collects the elements of one type below root, and root itself if it matches. A parent comes
    // before its children and siblings keep their order, so the indexes used in the tests follow
    // the layout of the row.
    template <class T>
    static std::vector<T*> All(Element& root) {
        std::vector<T*> found;
        // A std::function held by name, because the lambda has to call itself; it captures itself
        // by reference and is used only within this method.
        std::function<void(Element&)> walk = [&](Element& element) {
            if (auto* match = KindCast<T>(&element)) found.push_back(match);
            for (auto* child : element.LogicalChildren()) walk(*child);
        };
        walk(root);
        return found;
    }

    Label& ShownLabel(std::string_view text) { return driver.Find<Label>(text); }

    Application app;
    std::shared_ptr<ContentPage> page = std::make_shared<ContentPage>();
    std::shared_ptr<ListView> list;
    // Declared after app, which it is built from.
    TestDriver driver{app};
};

TEST_F(CodeBuiltRowCellsTest, TheCardShowsThreeTextsInTheItemsColoursOverTheFixedCaption) {
    auto item = std::make_shared<Item>();
    item->SetName("Sunday best");
    item->SetText1("Calm colours");
    item->SetExtraText3("42");
    item->SetColour2(Color::FromRgb(200, 10, 10));
    item->SetColour3(Color::FromRgb(10, 10, 200));
    Cell& cell = ShowRow<CodeBuiltCell1>(Value(item));

    // All three labels bind the same text colour, so each is found by its text and checked against
    // Colour2; the frame behind them takes Colour3.
    for (const char* text : {"Sunday best", "Calm colours", "42"}) {
        EXPECT_EQ(ShownLabel(text).TextColor(), Color::FromRgb(200, 10, 10)) << text;
    }
    EXPECT_EQ(All<Frame>(cell).at(0)->BackgroundColor(), Color::FromRgb(10, 10, 200));
    Label& caption = ShownLabel("Details");
    EXPECT_EQ(caption.FontAttributes(), FontAttributes::Bold);

    // The item changes after the row is shown. The label is then found under its new text and in
    // its new colour, so both bindings follow the item.
    item->SetColour2(Color::FromRgb(0, 100, 0));
    item->SetName("Changed");
    EXPECT_EQ(ShownLabel("Changed").TextColor(), Color::FromRgb(0, 100, 0));
    // The reference taken before the changes is still valid, as the row was updated and not built
    // again.
    EXPECT_EQ(caption.TextColor(), Color::Parse("#007AFF")); // the caption keeps its own colour
}

TEST_F(CodeBuiltRowCellsTest, TheIconRowShowsTheTitleAndAnEmptyLineWithoutInfo) {
    auto item = std::make_shared<Item>();
    item->SetTitleText("Cloud copy");
    item->SetInfoText("Last copied today");
    Cell& cell = ShowRow<CodeBuiltCell2>(Value(item));
    EXPECT_TRUE(driver.IsShown("Cloud copy"));
    EXPECT_TRUE(driver.IsShown("Last copied today"));
    ASSERT_EQ(All<Image>(cell).size(), 1U);
    EXPECT_EQ(All<Image>(cell)[0]->WidthRequest(), 27.0);

    // A missing info text leaves the second label in place with an empty string. The title comes
    // first in the tree, so the info label is index 1.
    item->SetInfoText(std::nullopt);
    const auto labels = All<Label>(cell);
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_EQ(labels[1]->Text(), "");
}

TEST_F(CodeBuiltRowCellsTest, TheHighlightFlagSwapsTheTwoTitlesInPlace) {
    auto item = std::make_shared<Item>();
    item->SetName("Family car");
    Cell& cell = ShowRow<CodeBuiltCell3>(Value(item));
    // Both labels carry the same name and one of them is visible at a time, so they are told apart
    // by their position and not by their text.
    const auto labels = All<Label>(cell);
    ASSERT_EQ(labels.size(), 2U);
    // Going to true and back covers the swap in both directions. The texts are checked each time,
    // since the hidden label must stay up to date too.
    for (const bool highlighted : {false, true, false}) {
        SCOPED_TRACE(highlighted);
        item->SetIsHighlighted(highlighted);
        EXPECT_EQ(labels[0]->IsVisible(), !highlighted);
        EXPECT_EQ(labels[1]->IsVisible(), highlighted);
        EXPECT_EQ(labels[0]->Text(), "Family car");
        EXPECT_EQ(labels[1]->Text(), "Family car");
        EXPECT_EQ(labels[0]->LineBreakMode(), LineBreakMode::TailTruncation);
    }
    // The vectors hold pointers, so equality means the very same label objects.
    EXPECT_EQ(All<Label>(cell), labels); // swapped, not rebuilt
}

TEST_F(CodeBuiltRowCellsTest, TheStatusOfAMenuRowShowsWhileItIsMarked) {
    // This cell is tested with the app's own row model instead of the test's Item, so its bindings
    // are checked against the members that ListRowItem really has.
    auto item = std::make_shared<ListRowItem>();
    item->SetName("Reminders");
    item->SetIsMarked(true);
    Cell& cell = ShowRow<CodeBuiltCell4>(Value(item));
    EXPECT_TRUE(driver.IsShown("On"));
    ASSERT_EQ(All<BoxView>(cell).size(), 1U);

    item->SetIsMarked(false);
    EXPECT_FALSE(driver.IsShown("On"));
    // The box is still in the tree when the mark is off. Its parent is what gets hidden, which
    // takes the status text with it while the name stays.
    EXPECT_FALSE(static_cast<VisualElement*>(All<BoxView>(cell)[0]->Parent())->IsVisible());
    EXPECT_TRUE(driver.IsShown("Reminders"));
}

TEST_F(CodeBuiltRowCellsTest, AThemeSwitchRecoloursTheRowsAlreadyShown) {
    // The return type is spelled out because a lambda would otherwise deduce a plain Cell and try
    // to copy it. The local item outlives the lambda through the list's item source.
    const std::vector<std::function<Cell&()>> rows{
        [&]() -> Cell& {
            auto item = std::make_shared<Item>();
            item->SetName("Family car");
            return ShowRow<CodeBuiltCell3>(Value(item));
        },
        [&]() -> Cell& {
            auto item = std::make_shared<ListRowItem>();
            item->SetName("Reminders");
            item->SetIsMarked(true);
            return ShowRow<CodeBuiltCell4>(Value(item));
        },
    };
    for (const auto& show : rows) {
        // The previous round ended in theme 2, so theme 1 is set again; without this the second
        // row would see no change.
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
        Cell& cell = show();
        auto& row = static_cast<Layout&>(*static_cast<ViewCell&>(cell).View());
        // The colours are copied, while row stays a reference, so the later reads give the live
        // values to compare with the old ones.
        const Color rowBefore = row.BackgroundColor();
        const Color labelBefore = All<Label>(cell).at(0)->TextColor();
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
        EXPECT_NE(row.BackgroundColor(), rowBefore);
        EXPECT_NE(All<Label>(cell).at(0)->TextColor(), labelBefore);
        // A different colour alone could still be a wrong one, so the background is also compared
        // with the resource of the new theme.
        EXPECT_EQ(row.BackgroundColor(),
                  ConvertValue<Color>(app.Resources()[ThemeKeys::FormRowBackgroundColor]).value_or(Color()));
    }
}

TEST_F(CodeBuiltRowCellsTest, TheChevronPointsTheWayTheDeviceReadsWhenTheRowIsBuilt) {
    // MatchParent names no direction of its own. Every value other than LeftToRight gets the
    // right-to-left chevron, so this case expects that glyph as well.
    for (const auto direction : {FlowDirection::LeftToRight, FlowDirection::RightToLeft, FlowDirection::MatchParent}) {
        Device::SetFlowDirection(direction);
        auto item = std::make_shared<ListRowItem>();
        Cell& cell = ShowRow<CodeBuiltCell4>(Value(item));
        // The direction is set back before the glyph is read, which shows that the chevron was
        // chosen when the row was built and does not follow later changes.
        Device::SetFlowDirection(FlowDirection::LeftToRight);
        const auto images = All<Image>(cell);
        ASSERT_EQ(images.size(), 1U);
        const auto* glyph = dynamic_cast<const FontImageSource*>(images[0]->Source().get());
        // Fatal, because the glyph is read through this pointer next.
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->Glyph(), direction == FlowDirection::LeftToRight ? RowGlyph::ChevronLeftToRight
                                                                         : RowGlyph::ChevronRightToLeft);
    }
}

} // namespace codebuiltrowcellstest
