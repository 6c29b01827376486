#include "ControlsTestSupport.h"

#include "platform/forms/Application.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "platform/forms/TintedIconImage.h"
#include "platform/forms/testing/StrictBindings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/CustomControls.h"
#include "shared/ui/EventRelayViews.h"
#include "shared/ui/NamedColors.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/rows/TappableCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform::forms;
using namespace kelo;
using platform::core::Color;
using controlstest::ThemeColour;

std::shared_ptr<NotifyingItemA> SettingsItem(std::optional<std::string> detail) {
    auto item = std::make_shared<NotifyingItemA>();
    item->SetCaption("Backups");
    item->SetDetail(std::move(detail));
    item->SetIsEnabled(true);
    return item;
}

TEST(CardFrameTest, PhonesFlattenTheFrameOtherIdiomsKeepItsLooks) {
    controlstest::DeviceScope device;
    device.Idiom(TargetIdiom::Phone);
    CustomControlA phone;
    EXPECT_FALSE(phone.HasShadow());
    EXPECT_EQ(phone.BorderColor(), NamedColors::NamedColorC);
    EXPECT_EQ(phone.BackgroundColor(), NamedColors::NamedColorC);
    EXPECT_EQ(phone.Padding(), Thickness(0));

    device.Idiom(TargetIdiom::Tablet);
    CustomControlA tablet;
    const Frame plain;
    EXPECT_EQ(tablet.HasShadow(), plain.HasShadow());
    EXPECT_EQ(tablet.BorderColor(), plain.BorderColor());
    EXPECT_EQ(tablet.BackgroundColor(), plain.BackgroundColor());
    EXPECT_EQ(tablet.Padding(), Thickness(0));
}

TEST(CardFrameTest, TheElementSitsPaddedBetweenTwoThemedLinesThatFollowTheTheme) {
    Application app;
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
    auto label = std::make_shared<Label>();
    CustomControlB card(label);

    auto outer = std::dynamic_pointer_cast<StackLayout>(card.Content());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->Children().Count(), 3u);
    EXPECT_EQ(outer->Spacing(), 0.0);
    auto inner = std::dynamic_pointer_cast<StackLayout>(outer->Children()[1]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Padding(), Thickness(16, 15, 16, 4));
    EXPECT_EQ(inner->Children()[0], label);
    for (std::size_t line : {0u, 2u}) {
        auto separator = std::dynamic_pointer_cast<SeparatorLine>(outer->Children()[line]);
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->HeightRequest(), 0.5);
        EXPECT_EQ(separator->BackgroundColor(), ThemeColour(1, 16));
    }
    EXPECT_EQ(label->TextColor(), ThemeColour(1, 17));

    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
    EXPECT_EQ(outer->BackgroundColor(), ThemeColour(2, 18));
    EXPECT_EQ(std::dynamic_pointer_cast<SeparatorLine>(outer->Children()[2])->BackgroundColor(), ThemeColour(2, 16));
}

TEST(SettingsRowTest, ARowWithoutDetailShowsItsCaptionInTheIconsPlace) {
    struct Case {
        const char* name;
        std::optional<std::string> detail;
        int column;
        int span;
    };
    const Case cases[] = {
        {"absent", std::nullopt, 0, 2},
        {"empty", std::string(), 0, 2},
        {"colour", std::string("#FF0000"), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SizedViewCellA cell;
        cell.SetBindingContext(SettingsItem(c.detail));
        auto row = std::dynamic_pointer_cast<SmallXamlView01>(cell.View());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(cell.Height(), 44);
        EXPECT_EQ(Grid::GetColumn(*row->CaptionLabel()), c.column);
        EXPECT_EQ(Grid::GetColumnSpan(*row->CaptionLabel()), c.span);
        EXPECT_EQ(row->CaptionLabel()->Text(), "Backups");
    }

    // Another context (or none) leaves the caption where it is.
    SmallXamlView02 unbound;
    EXPECT_EQ(Grid::GetColumn(*unbound.CaptionLabel()), 1);
    const LenientBindings lenient;
    SmallXamlView02 other;
    other.SetBindingContext(std::string("row"));
    EXPECT_EQ(Grid::GetColumn(*other.CaptionLabel()), 1);
}

TEST(SettingsRowTest, TheSwitchAndTheIconFollowTheItem) {
    auto row = std::make_shared<SmallXamlView01>();
    auto item = SettingsItem(std::string("#00FF00"));
    row->SetBindingContext(item);

    auto grid = row->ContentGrid();
    auto icon = std::dynamic_pointer_cast<TintedIconImage>(grid->Children()[0]);
    auto sw = std::dynamic_pointer_cast<Switch>(grid->Children()[2]);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(icon->TintColor(), Color(0, 1, 0));

    item->SetIsOn(true);
    EXPECT_TRUE(sw->IsToggled());
    sw->SetValueFromPlatform(Switch::IsToggledProperty, false);
    EXPECT_FALSE(item->IsOn());
    item->SetIsEnabled(false);
    EXPECT_FALSE(sw->IsEnabled());
}

TEST(SeparatorLineTest, LinesAreHalfAUnitHighExceptTheSecondLineOnTheSecondaryPlatform) {
    controlstest::DeviceScope device;
    EXPECT_EQ(SmallXamlView03().Line()->HeightRequest(), 0.5);
    EXPECT_EQ(SmallXamlView04().Line()->HeightRequest(), 0.5);
    device.Platform(std::string(AppConstants::SecondaryPlatformName));
    EXPECT_EQ(SmallXamlView03().Line()->HeightRequest(), 0.5);
    EXPECT_EQ(SmallXamlView04().Line()->HeightRequest(), 1.0);
}

TEST(SectionHeaderTest, TheHeaderShowsItsTextInDisplayForm) {
    Application app;
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
    SmallXamlView05 header;
    EXPECT_EQ(header.Padding(), Thickness(16, 24, 16, 4));
    EXPECT_EQ(header.HeaderLabel()->Text(), "");
    EXPECT_EQ(header.HeaderLabel()->TextColor(), ThemeColour(1, 19));

    auto item = std::make_shared<NotifyingItemA>();
    item->SetCaption("Cloud copy");
    header.SetBindingContext(item);
    header.SetBinding(SmallXamlView05::HeaderTextProperty, "Caption");
    EXPECT_EQ(header.HeaderLabel()->Text(), "CLOUD COPY");
}

TEST(ControlVariantsTest, EachVariantIsAKindOfItsOwnOverItsToolkitBase) {
    EXPECT_TRUE(SmallControl08::StaticKind.IsA(Picker::StaticKind));
    EXPECT_EQ(SmallControl08().Kind().Name(), "SmallControl08");
    EXPECT_EQ(SmallControl01().LineLimit(), 1);
    EXPECT_EQ(SmallControl13().TableColor(), NamedColors::NamedColorF);
    EXPECT_EQ(SmallControl08().ColorC8(), "");
    EXPECT_EQ(SmallControl11().PageCommand(), nullptr);
}

// A row is activated by a tap on it or, for rows with a tap gesture of their
// own, by that gesture; the sender is the row's view, bound to the record.
TEST(ItemListViewTest, EveryActivatedRowRaisesItemActivatedOnceWithItsViewUntilTheRowLeaves) {
    auto expenses = std::make_shared<platform::core::ObservableCollection<std::shared_ptr<ExpenseModel>>>();
    for (const char* kind : {"Fuel", "Tyres"}) {
        auto expense = std::make_shared<ExpenseModel>();
        expense->SetExtraText3(std::string(kind));
        expenses->Add(expense);
    }
    struct Case {
        const char* name;
        std::shared_ptr<DataTemplate> rows;
        void (*tap)(ExpensesListView&, std::size_t row);
    };
    const Case cases[] = {
        {"plain rows, tapped", build::Template([] { return std::make_shared<ViewCell>(std::make_shared<Label>()); }),
         [](ExpensesListView& list, std::size_t row) { list.TapRow(row); }},
        {"rows with their own gesture", DataTemplate::For<TappableCellA>(),
         [](ExpensesListView& list, std::size_t row) {
             auto& cell = static_cast<TappableCellA&>(*list.CellAt(row));
             cell.TapRecognizer()->SendTapped(*cell.View());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpensesListView list;
        list.SetItemTemplate(c.rows);
        list.SetItemsSource(expenses);
        std::vector<std::pair<Element*, std::shared_ptr<ExpenseModel>>> activated;
        list.ItemActivated.Add([&](Element& row) {
            activated.emplace_back(&row, row.BindingContext().As<std::shared_ptr<ExpenseModel>>());
        });
        c.tap(list, 1);
        c.tap(list, 0);
        const auto viewOf = [&](std::size_t row) { return static_cast<ViewCell&>(*list.CellAt(row)).View().get(); };
        ASSERT_EQ(activated.size(), 2U);
        EXPECT_EQ(activated[0], std::make_pair<Element*>(viewOf(1), (*expenses)[1]));
        EXPECT_EQ(activated[1], std::make_pair<Element*>(viewOf(0), (*expenses)[0]));

        // A row that left the list is no longer heard; the others still are.
        const auto leaving = list.CellAt(0);
        expenses->RemoveAt(0);
        activated.clear();
        if (auto* own = dynamic_cast<TappableCellA*>(leaving.get())) own->TapRecognizer()->SendTapped(*own->View());
        EXPECT_TRUE(activated.empty());
        c.tap(list, 0);
        EXPECT_EQ(activated.size(), 1U);
        expenses->Insert(0, leaving->BindingContext().As<std::shared_ptr<ExpenseModel>>());
    }
}

TEST(SymbolIconsTest, TheHeadDrawsEachIconClassWithItsFixedLook) {
    const auto close = SymbolIcons::LookOf(CloseImage());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->PointSize, 27.0);
    EXPECT_EQ(close->TintKind, SymbolLook::Tint::Fixed);
    EXPECT_EQ(close->FixedColour, Color(49 / 255.0, 44 / 255.0, 50 / 255.0));

    const auto fuel = SymbolIcons::LookOf(FuelImage());
    ASSERT_TRUE(fuel);
    EXPECT_FALSE(fuel->PointSize);
    EXPECT_EQ(fuel->TintKind, SymbolLook::Tint::SystemA);
    EXPECT_EQ(SymbolIcons::LookOf(SealImage())->TintKind, SymbolLook::Tint::SystemC);

    // An icon keeps its look whatever source it is given; plain icons and
    // other images have none.
    ShopImage shop;
    shop.SetSource(ImageSource::FromFile("shop.png"));
    EXPECT_EQ(SymbolIcons::LookOf(shop)->TintKind, SymbolLook::Tint::SystemA);
    EXPECT_FALSE(SymbolIcons::LookOf(PlainIconImageA()));
    EXPECT_FALSE(SymbolIcons::LookOf(Image()));
}

} // namespace
