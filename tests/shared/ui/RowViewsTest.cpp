// The row views and cells as a list shows them: each binds its item's
// members by name (strict bindings fail on a misspelt one), follows the
// item's changes and the theme, and the tappable cells report taps.

#include "platform/core/CultureInfo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Device.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/StrictBindings.h"
#include "platform/forms/testing/TestDriver.h"
#include "platform/forms/testing/TreeDump.h"
#include "shared/app/AppResources.h"
#include "shared/app/ChartCardText.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/ui/RowGlyph.h"
#include "platform/forms/Colors.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/ui/rows/ItemView01.h"
#include "shared/ui/rows/ItemView08.h"
#include "shared/ui/rows/ItemView12.h"
#include "shared/ui/rows/TappableCells.h"
#include "shared/ui/rows/ValueCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelo;
using namespace platform::forms;
using platform::core::Color;

// One row kind with a sample item: the texts the row shows, how to change
// the first of them, and the flag that hides one of its elements, if any.
struct RowCase {
    std::string name;
    // Builds a new cell at each call, so a test can show the same item again in a fresh row.
    std::function<std::shared_ptr<Cell>()> makeCell;
    std::function<Value()> makeItem;
    std::function<Value()> makeEmpty; // an item with nothing set
    // The order matters: the first text is the one changeFirstText replaces, and tests tap the
    // first and the last by position. Fixed captions are listed along with the item's own texts.
    std::vector<std::string> shownTexts;
    std::function<void(const Value&)> changeFirstText; // to "Changed"
    // Left as an empty function for rows without a flag; the flag test checks for that and skips
    // them.
    std::function<void(const Value&, bool)> setFlag;    // none for rows without one
};

// For row views that are not cells themselves; Own serves the classes that already are cells.
template <class View>
std::function<std::shared_ptr<Cell>()> Wrapped() {
    return [] { return std::make_shared<ViewCell>(std::make_shared<View>()); };
}
template <class C>
std::function<std::shared_ptr<Cell>()> Own() {
    return [] { return std::make_shared<C>(); };
}
template <class M>
std::function<Value()> Empty() {
    return [] { return Value(std::make_shared<M>()); };
}
// Gives back the shared model inside the value, not a copy of it, so a setter called through it
// reaches the item that the row is bound to.
template <class M>
std::shared_ptr<M> As(const Value& item) {
    return item.As<std::shared_ptr<M>>();
}

// The names steer the tests as well as label them. A name starting with "ItemView0" marks a card
// without a chevron whose first label keeps its colour, "Tappable" promises a TappableRowCell, and
// "ItemView10" is the row whose chevron never turns. A new row kind must be named to match, or the
// tests will cast or compare it wrongly.
std::vector<RowCase> RowCases() {
    return {
        {"ItemView01", Wrapped<ItemView01>(),
         [] {
             auto item = std::make_shared<RecordT03Model>();
             item->SetName("Tyre hotel");
             item->SetDetail1("North yard");
             // The text "not shown" goes into a member that the row must not display; the first
             // test looks for it in every row.
             item->SetDetail2("not shown");
             return Value(item);
         },
         Empty<RecordT03Model>(),
         {"Tyre hotel", "North yard"}, [](const Value& item) { As<RecordT03Model>(item)->SetName("Changed"); }, {}},
        {"ItemView02", Wrapped<ItemView02>(),
         [] {
             auto item = std::make_shared<ExpenseModel>();
             item->SetExtraText2("12.50");
             item->SetExtraText1("Fuel");
             item->SetDescription("not shown");
             return Value(item);
         },
         Empty<ExpenseModel>(),
         {"12.50", "Fuel"}, [](const Value& item) { As<ExpenseModel>(item)->SetExtraText2("Changed"); }, {}},
        {"TappableCellA", Own<TappableCellA>(),
         [] {
             // VEHICLE and AMOUNT SPENT in the expected texts are not set here. They are captions
             // from the resources, in English because of the culture the fixture sets.
             auto item = std::make_shared<ExpenseModel>();
             item->SetExtraText3("Fuel");
             item->SetVehicleText("Family car");
             item->SetExtraText2("45.10");
             item->SetExtraText1("3 March");
             item->SetDescription("not shown");
             return Value(item);
         },
         Empty<ExpenseModel>(),
         {"Fuel", "VEHICLE", "Family car", "AMOUNT SPENT", "45.10", "3 March"},
         [](const Value& item) { As<ExpenseModel>(item)->SetExtraText3("Changed"); }, {}},
        {"TappableCellB", Own<TappableCellB>(),
         [] {
             auto item = std::make_shared<MaintenanceModel>();
             item->SetExtraText1("Brake pads");
             item->SetExtraText2("3 March");
             item->SetShopText("Corner garage");
             item->SetExtraText3("120.00");
             // Converted to a pointer to View before it is wrapped, so the value holds the base
             // type and not a pointer to BoxView.
             item->SetExtraObject1(Value(std::shared_ptr<View>(std::make_shared<BoxView>())));
             // The flag starts on so that the row begins with nothing hidden, which the flag test
             // checks before it turns the flag off.
             item->SetExtraFlag1(true);
             return Value(item);
         },
         Empty<MaintenanceModel>(),
         {"Brake pads", "3 March", "Corner garage", "120.00"},
         [](const Value& item) { As<MaintenanceModel>(item)->SetExtraText1("Changed"); },
         [](const Value& item, bool on) { As<MaintenanceModel>(item)->SetExtraFlag1(on); }},
        {"TappableCellC", Own<TappableCellC>(),
         [] {
             auto item = std::make_shared<ShopModel>();
             item->SetExtraText1("Corner garage");
             item->SetExtraText2("Main street 4");
             item->SetExtraText3("Closed on Mondays");
             item->SetFlag1(true);
             return Value(item);
         },
         Empty<ShopModel>(),
         {"Corner garage", "Main street 4", "ADDRESS", "Closed on Mondays"},
         [](const Value& item) { As<ShopModel>(item)->SetExtraText1("Changed"); },
         [](const Value& item, bool on) { As<ShopModel>(item)->SetFlag1(on); }},
        {"TappableCellD", Own<TappableCellD>(),
         [] {
             auto item = std::make_shared<SupportingDocumentModel>();
             item->SetName("Invoice");
             item->SetExtraText1("2 pages");
             item->SetExtra4(true);
             return Value(item);
         },
         Empty<SupportingDocumentModel>(),
         {"Invoice", "2 pages"}, [](const Value& item) { As<SupportingDocumentModel>(item)->SetName("Changed"); },
         // A plain property: the row sees it when it is bound again.
         [](const Value& item, bool on) { As<SupportingDocumentModel>(item)->SetExtra4(on); }},
        {"ValueCell", Own<ValueCell>(),
         [] {
             auto item = std::make_shared<ListRowItem>();
             item->SetName("Family car");
             item->SetValueText("tap to choose a vehicle");
             return Value(item);
         },
         Empty<ListRowItem>(),
         {"Family car", "tap to choose a vehicle"}, [](const Value& item) { As<ListRowItem>(item)->SetName("Changed"); },
         {}},
        {"ItemView10", Wrapped<ItemView10>(),
         [] {
             auto item = std::make_shared<ListRowItem>();
             item->SetName("Cloud copy");
             item->SetValueText("not shown");
             return Value(item);
         },
         Empty<ListRowItem>(),
         {"Cloud copy"}, [](const Value& item) { As<ListRowItem>(item)->SetName("Changed"); }, {}},
    };
}

// Moves on by one character after each hit, so overlapping hits would count separately. The
// "[hidden]" mark searched for here cannot overlap itself.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class RowViewsTest : public ::testing::Test {
protected:
    // Culture and styles are set before any row exists, because captions are fixed when a row is
    // built. The application member is already alive at this point, and the styles end up in its
    // resources.
    RowViewsTest() {
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
        app.SetMainPage(page);
    }
    // Culture and flow direction are global, so they are put back here even when a test stops
    // halfway at a failed assertion.
    ~RowViewsTest() override {
        AppResources::SetCulture(std::nullopt);
        Device::SetFlowDirection(FlowDirection::LeftToRight);
    }

    // Shows one row of the item, made by the factory.
    Cell& ShowRow(std::function<std::shared_ptr<Cell>()> make, Value item) {
        list = std::make_shared<ListView>();
        list->SetItemTemplate(std::make_shared<DataTemplate>([make = std::move(make)] { return make(); }));
        list->SetItemsSource(std::vector<Value>{std::move(item)});
        page->SetContent(list);
        return *list->CellAt(0);
    }

    // Walks depth first and adds a parent before its children, so the labels come in a stable
    // order. The theme test relies on this when it treats index 0 as the card's first line.
    static std::vector<Label*> Labels(Element& root) {
        std::vector<Label*> labels;
        // Held in a std::function because the lambda calls itself by name, which a plain auto
        // variable would not allow.
        std::function<void(Element&)> walk = [&](Element& element) {
            if (auto* label = KindCast<Label>(&element)) labels.push_back(label);
            for (auto* child : element.LogicalChildren()) walk(*child);
        };
        walk(root);
        return labels;
    }

    // Members are built in this order and destroyed in reverse: the application has to exist
    // before the page and before the driver that refers to it.
    Application app;
    std::shared_ptr<ContentPage> page = std::make_shared<ContentPage>();
    std::shared_ptr<ListView> list;
    TestDriver driver{app};
};

TEST_F(RowViewsTest, EachRowShowsItsItemsTextsAndFollowsTheirChanges) {
    for (const auto& row : RowCases()) {
        SCOPED_TRACE(row.name);
        const Value item = row.makeItem();
        ShowRow(row.makeCell, item);
        for (const auto& text : row.shownTexts) EXPECT_TRUE(driver.IsShown(text)) << text << "\n" << driver.Dump();
        EXPECT_FALSE(driver.IsShown("not shown"));

        // The row is not shown again after this, so the new text can appear only if the binding
        // hears the item's change notice.
        row.changeFirstText(item);
        EXPECT_TRUE(driver.IsShown("Changed"));
        EXPECT_FALSE(driver.IsShown(row.shownTexts.front()));
    }
}

TEST_F(RowViewsTest, AFlagOffHidesTheRowsMarkAndNothingElse) {
    for (const auto& row : RowCases()) {
        if (!row.setFlag) continue;
        SCOPED_TRACE(row.name);
        const Value item = row.makeItem();
        // A pointer, because the second ShowRow returns another cell and a reference could not be
        // moved over to it.
        Cell* cell = &ShowRow(row.makeCell, item);
        EXPECT_EQ(CountOf(TreeDump::Of(*cell), "[hidden]"), 0U);

        row.setFlag(item, false);
        cell = &ShowRow(row.makeCell, item); // plain properties are read when bound
        EXPECT_EQ(CountOf(TreeDump::Of(*cell), "[hidden]"), 1U) << TreeDump::Of(*cell);
        // Together with the count of exactly one hidden element, this proves that the hidden one
        // carries none of the listed texts.
        for (const auto& text : row.shownTexts) EXPECT_TRUE(driver.IsShown(text)) << text;
    }
}

TEST_F(RowViewsTest, EmptyItemsStillGiveTheRowItsPlaces) {
    // An item without texts or icon view: the rows are there, their labels empty.
    for (const auto& row : RowCases()) {
        SCOPED_TRACE(row.name);
        Cell& cell = ShowRow(row.makeCell, row.makeEmpty());
        for (Label* label : Labels(cell)) {
            // These three captions come from the resources and not from the item, so they stay
            // filled when the item is empty.
            if (label->Text() != "ADDRESS" && label->Text() != "VEHICLE" && label->Text() != "AMOUNT SPENT") {
                EXPECT_EQ(label->Text(), "");
            }
        }
    }
}

TEST_F(RowViewsTest, TheIconViewOfTheItemFillsItsHolder) {
    // These two row kinds share the ListRowItem model, so one item type serves both.
    for (const auto& make : {Own<ValueCell>(), Wrapped<ItemView10>()}) {
        auto item = std::make_shared<ListRowItem>();
        Cell& cell = ShowRow(make, Value(item));
        std::vector<ContentView*> holders;
        std::function<void(Element&)> walk = [&](Element& element) {
            // The holder is the sized one (ItemView10 is a content view itself).
            auto* view = KindCast<ContentView>(&element);
            if (view && view->WidthRequest() > 0) holders.push_back(view);
            for (auto* child : element.LogicalChildren()) walk(*child);
        };
        walk(cell);
        ASSERT_EQ(holders.size(), 1U) << TreeDump::Of(cell);
        EXPECT_EQ(holders[0]->Content(), nullptr); // the holder keeps its place, empty

        auto icon = std::make_shared<Label>();
        // Set after the row is on screen, so the holder has to follow the change. The check below
        // compares pointers: the item's own view goes in, not a copy.
        item->SetValueObject(Value(std::shared_ptr<View>(icon)));
        EXPECT_EQ(holders[0]->Content(), icon);
    }
}

TEST_F(RowViewsTest, ATapAnywhereInATappableRowRaisesTappedOnceWithTheCell) {
    for (const auto& row : RowCases()) {
        // The filter also makes the cast below valid, since the rows with this name prefix are the
        // TappableRowCell classes.
        if (!row.name.starts_with("Tappable")) continue;
        SCOPED_TRACE(row.name);
        auto& cell = static_cast<TappableRowCell&>(ShowRow(row.makeCell, row.makeItem()));

        // Without a subscriber a tap changes nothing.
        driver.Tap(row.shownTexts.back());

        std::vector<TappableRowCell*> senders;
        cell.Tapped.Add([&](TappableRowCell& sender, const TappedEventArgs&) { senders.push_back(&sender); });
        for (const auto& text : row.shownTexts) driver.Tap(text);
        // One entry per tapped text, each naming this cell: TappableCellA with its six texts must
        // give six. A tap that was reported twice, or lost on a caption, would change the length.
        EXPECT_EQ(senders, std::vector<TappableRowCell*>(row.shownTexts.size(), &cell));

        // A double-tap row ignores single taps.
        EXPECT_EQ(cell.TapsRequired(), 1);
        cell.SetTapsRequired(2);
        EXPECT_EQ(cell.TapRecognizer()->NumberOfTapsRequired(), 2);
        // The earlier taps are dropped, so what is counted from here on belongs to the double-tap
        // setting.
        senders.clear();
        driver.Tap(row.shownTexts.front());
        EXPECT_TRUE(senders.empty());
        driver.Tap(row.shownTexts.front(), 2);
        EXPECT_EQ(senders.size(), 1U);
    }
}

TEST_F(RowViewsTest, AThemeSwitchRecoloursShownRows) {
    for (const auto& row : RowCases()) {
        SCOPED_TRACE(row.name);
        // The previous round ended in theme 2, so theme 1 is built again to make the switch below
        // a real change for this row.
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
        Cell& cell = ShowRow(row.makeCell, row.makeItem());
        // Reads the colours from the live cell at each call. The second call sees the same labels
        // without a new ShowRow, so the colours must have followed the styles by themselves.
        const auto colours = [&] {
            std::vector<Color> seen;
            for (Label* label : Labels(cell)) seen.push_back(label->TextColor());
            return seen;
        };
        const std::vector<Color> before = colours();

        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
        const std::vector<Color> after = colours();
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Matches the first label of ItemView01 and ItemView02. "ItemView10" does not have
            // this prefix, so its labels must change with the theme.
            const bool fixedColour = row.name.starts_with("ItemView0") && i == 0; // the card's first line
            if (fixedColour) {
                // One colour in every theme, drawn as it reads on the theme's card: darker on the light
                // one, lighter on the dark one.
                const auto card = [](int theme) { return Color::Parse(std::string(ThemePalettes::Parameter(theme, 58))); };
                EXPECT_GE(kelo::chartcard::ContrastRatio(before[i], card(1)), 4.5);
                EXPECT_GE(kelo::chartcard::ContrastRatio(after[i], card(2)), 4.5);
                // Both shades are measured against one reference colour by their red part: below
                // it on the first theme's card, above it on the second's. Contrast alone would not
                // show which way the colour was moved.
                EXPECT_LT(before[i].R(), Color::Parse("#897B90").R());
                EXPECT_GT(after[i].R(), Color::Parse("#897B90").R());
            } else {
                EXPECT_NE(before[i], after[i]) << "label " << i;
            }
        }
    }
}

// The vehicle card: its texts, the captions in capitals, and black labels whatever the theme.
TEST_F(RowViewsTest, TheVehicleCardShowsItsValuesUnderCaptionsInBlack) {
    auto item = std::make_shared<VehicleModel>();
    item->SetExtraText1("CAMPER");
    item->SetExtraText2("VW California 2021");
    item->SetText1("VW");
    item->SetText2("California");
    // Theme 2 has the dark card, where labels that took their colour from the theme would hardly
    // be black.
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
    Cell& cell = ShowRow(Wrapped<ItemView12>(), Value(item));
    // MAKE and MODEL are not set on the item; they are the card's own captions.
    for (const auto* text : {"CAMPER", "VW California 2021", "VW", "California", "MAKE", "MODEL"})
        EXPECT_TRUE(driver.IsShown(text)) << text << "\n" << driver.Dump();
    for (Label* label : Labels(cell)) EXPECT_EQ(label->TextColor(), Colors::Black) << label->Text();
    item->SetText2("Grand California");
    EXPECT_TRUE(driver.IsShown("Grand California"));
}

// Finds the glyph in the three kinds of row that have one. The last line casts without a check and
// so requires a ViewCell around an ItemView10. Callers therefore skip the cards, and a new kind of
// row with a chevron needs its own branch above it.
const FontImageSource& ChevronOf(Cell& cell) {
    if (auto* tappable = dynamic_cast<TappableRowCell*>(&cell)) return *tappable->GlyphSource();
    if (auto* value = dynamic_cast<ValueCell*>(&cell)) return *value->GlyphSource();
    return *static_cast<ItemView10&>(*static_cast<ViewCell&>(cell).View()).GlyphSource();
}

TEST_F(RowViewsTest, TheChevronTakesTheThemesIconColour) {
    for (const auto& row : RowCases()) {
        if (row.name.starts_with("ItemView0")) continue; // cards have no chevron
        SCOPED_TRACE(row.name);
        // The row is built once, before the theme loop, so its chevron must follow both switches
        // while it is shown.
        Cell& cell = ShowRow(row.makeCell, row.makeItem());
        // A row starts under theme 1 or, after an earlier row, under theme 5. Beginning with 2
        // makes both steps a real change.
        for (int theme : {2, 5}) {
            ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(theme));
            EXPECT_EQ(ChevronOf(cell).Color(),
                      ConvertValue<Color>(app.Resources()[ThemeKeys::IconColor]).value_or(Color()));
        }
    }
}

TEST_F(RowViewsTest, TheChevronPointsTheWayTheDeviceReadsWhenTheRowIsBuilt) {
    for (const auto direction : {FlowDirection::LeftToRight, FlowDirection::RightToLeft}) {
        for (const auto& row : RowCases()) {
            if (row.name.starts_with("ItemView0")) continue;
            SCOPED_TRACE(row.name);
            Device::SetFlowDirection(direction);
            Cell& cell = ShowRow(row.makeCell, row.makeItem());
            // The direction is put back before the checks. A row built right to left must still
            // show the right-to-left glyph now, which proves that the direction was read at
            // building time.
            Device::SetFlowDirection(FlowDirection::LeftToRight); // later changes leave the row alone
            // The settings row always points left to right.
            const bool reversed = direction == FlowDirection::RightToLeft && row.name != "ItemView10";
            EXPECT_EQ(ChevronOf(cell).Glyph(),
                      reversed ? RowGlyph::ChevronRightToLeft : RowGlyph::ChevronLeftToRight);
            EXPECT_EQ(ChevronOf(cell).FontFamily(), RowGlyph::IconFontFamily);
            EXPECT_EQ(ChevronOf(cell).Size(), 21.0);
        }
    }
}

struct CaptionCase {
    const char* culture;
    const char* caption;
};

TEST_F(RowViewsTest, TheShopCaptionIsTheLocalisedTextInUpperCaseFixedWhenTheRowIsBuilt) {
    // The Spanish and Portuguese captions contain Ó and Ç, so capitals outside ASCII have to come
    // out right too.
    const CaptionCase cases[] = {{"en", "ADDRESS"}, {"de", "ADRESSE"}, {"es", "DIRECCIÓN"}, {"pt-BR", "ENDEREÇO"}};
    for (const auto& [culture, caption] : cases) {
        SCOPED_TRACE(culture);
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo(culture));
        // Built directly, with no list and no item: the caption does not depend on a binding.
        TappableCellC cell;
        EXPECT_EQ(cell.ShopCaptionLabel()->Text(), caption);
        // Another culture after the row is built must leave its caption as it was; the same text
        // is expected before and after.
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("sv"));
        EXPECT_EQ(cell.ShopCaptionLabel()->Text(), caption);
    }
}

struct ExpenseCaptionCase {
    const char* culture;
    const char* vehicle;
    const char* amount;
};

TEST_F(RowViewsTest, TheExpenseRowsCaptionsAreLocalisedInUpperCaseFixedWhenTheRowIsBuilt) {
    const ExpenseCaptionCase cases[] = {{"en", "VEHICLE", "AMOUNT SPENT"},
                                        {"de", "FAHRZEUG", "AUSGEGEBENER BETRAG"},
                                        {"fr", "VÉHICULE", "MONTANT DÉPENSÉ"}};
    for (const auto& [culture, vehicle, amount] : cases) {
        SCOPED_TRACE(culture);
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo(culture));
        TappableCellA cell;
        // The culture changes before the first check, so one comparison per caption covers both
        // the right language and its staying fixed.
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("sv"));
        EXPECT_EQ(cell.FirstCaptionLabel()->Text(), vehicle);
        EXPECT_EQ(cell.SecondCaptionLabel()->Text(), amount);
    }
}

// The service card: its texts in black under the date's caption, the subject cut at its end, the
// status picture at its size, and the overdue mark with its text only while the service is overdue.
TEST_F(RowViewsTest, TheServiceCardShowsTheOverdueMarkOnlyWhileTheServiceIsOverdue) {
    auto item = std::make_shared<ScheduledServiceModel>();
    item->SetDetail5("Oil change");
    item->SetExtraText2("Golf \u00b7 Rapid Repairs");
    item->SetExtraText4("3/4/2026");
    item->SetExtraText5("09:30");
    item->SetExtraText1("Overdue");
    item->SetExtraFlag1(true);
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
    Cell& cell = ShowRow(Wrapped<ItemView08>(), Value(item));
    // DATE is the card's own caption; the other texts come from the item set up above.
    for (const auto* text : {"Oil change", "Golf \u00b7 Rapid Repairs", "DATE", "3/4/2026", "09:30", "Overdue"})
        EXPECT_TRUE(driver.IsShown(text)) << text << "\n" << driver.Dump();
    for (Label* label : Labels(cell)) EXPECT_EQ(label->TextColor(), Colors::Black) << label->Text();
    // The label is looked up by its text here, while the picture below is found by its name.
    EXPECT_EQ(driver.Find<Label>("Oil change").LineBreakMode(), LineBreakMode::TailTruncation);
    const auto& picture = driver.Find<Image>("StatusImage");
    EXPECT_EQ(picture.WidthRequest(), 50.0);
    EXPECT_EQ(picture.HeightRequest(), 30.0);

    // The row is not shown again, so the mark must react to the flag's change notice. Its text and
    // the mark itself are checked separately because either could stay behind alone.
    item->SetExtraFlag1(false);
    EXPECT_FALSE(driver.IsShown("Overdue"));
    EXPECT_FALSE(driver.IsShown("OverdueMark"));
    EXPECT_TRUE(driver.IsShown("09:30")) << "the card ends after the date and time";
    // Switching back on the same row shows that the mark was merely hidden and can return.
    item->SetExtraFlag1(true);
    EXPECT_TRUE(driver.IsShown("Overdue"));
}

} // namespace
