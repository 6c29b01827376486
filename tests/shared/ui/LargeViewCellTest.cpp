#include "ControlsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/forms/Application.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/EventRelayViews.h"
#include "shared/ui/LargeViewCell.h"
#include "shared/ui/MaskedEntryBehavior.h"
#include "shared/ui/RowGlyph.h"
#include "shared/ui/SmallHelpers.h"
#include "shared/ui/SymbolIcons.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace platform::forms;
using namespace kelo;

std::shared_ptr<SupportingDocumentModel> Document() {
    auto document = std::make_shared<SupportingDocumentModel>();
    document->SetName(std::string("Invoice"));
    document->SetDetail6(std::string("Garage Miller"));
    document->SetSummaryText(std::string("2 pages"));
    document->SetExtraText4(std::string("invoice.pdf"));
    return document;
}

TEST(LargeViewCellTest, ATapAnywhereOnTheRowRaisesTappedOnce) {
    Application app;
    auto page = std::make_shared<ContentPage>();
    auto list = std::make_shared<EventRelayView05>();
    list->SetItemTemplate(DataTemplate::For<LargeViewCell>());
    list->SetItemsSource(std::vector<std::shared_ptr<SupportingDocumentModel>>{Document()});
    page->SetContent(list);
    app.SetMainPage(page);
    TestDriver driver(app);

    auto& cell = static_cast<LargeViewCell&>(*list->CellAt(0));
    std::vector<LargeViewCell*> taps;
    cell.Tapped.Add([&](LargeViewCell& sender, const TappedEventArgs&) { taps.push_back(&sender); });

    // No subscriber yet on the list: nothing happens there.
    driver.Tap("invoice.pdf");
    driver.Tap("Invoice");
    EXPECT_EQ(taps, (std::vector<LargeViewCell*>{&cell, &cell}));
    EXPECT_EQ(cell.NumberOfTapsRequired(), 1);
    cell.SetNumberOfTapsRequired(2);
    EXPECT_EQ(cell.TapGesture()->NumberOfTapsRequired(), 2);
}

TEST(LargeViewCellTest, TheRowShowsTheDocumentAndAChevronByReadingDirection) {
    controlstest::DeviceScope device;
    Application app;
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
    struct Case {
        FlowDirection direction;
        std::string_view glyph;
    };
    for (const auto& c : {Case{FlowDirection::LeftToRight, RowGlyph::ChevronLeftToRight},
                          Case{FlowDirection::RightToLeft, RowGlyph::ChevronRightToLeft},
                          Case{FlowDirection::MatchParent, RowGlyph::ChevronRightToLeft}}) {
        device.Direction(c.direction);
        LargeViewCell cell;
        EXPECT_EQ(cell.ChevronSource()->Glyph(), c.glyph);
        EXPECT_EQ(cell.ChevronSource()->Size(), 21.0);
        EXPECT_EQ(cell.ChevronSource()->FontFamily(), RowGlyph::IconFontFamily);
        EXPECT_EQ(cell.ChevronSource()->Color(), controlstest::ThemeColour(1, 83));
    }

    LargeViewCell cell;
    cell.SetBindingContext(Document());
    EXPECT_EQ(cell.RowLayout()->StyleId(), "RowLayout");
    EXPECT_TRUE(SymbolIcons::LookOf(*cell.LeadingIcon()));
    EXPECT_EQ(cell.CellColor(), Colors::Default);
    std::vector<std::string> texts;
    std::function<void(Element&)> collect = [&](Element& element) {
        if (auto* label = KindCast<Label>(&element)) texts.push_back(label->Text());
        for (auto* child : element.LogicalChildren()) collect(*child);
    };
    collect(*cell.View());
    EXPECT_EQ(texts, (std::vector<std::string>{"Invoice", "Garage Miller", "2 pages", "invoice.pdf"}));
}

class MaskedEntryTest : public ::testing::Test {
protected:
    MaskedEntryTest() { entry->Behaviors().Add(mask); }

    // Types the text one character at a time, as a keyboard does.
    void Type(const std::string& text) {
        for (char c : text) entry->SetValueFromPlatform(InputView::TextProperty, entry->Text() + c);
    }

    std::shared_ptr<BorderlessEntry> entry = std::make_shared<BorderlessEntry>();
    std::shared_ptr<MaskedEntryBehavior> mask = std::make_shared<MaskedEntryBehavior>();
};

TEST_F(MaskedEntryTest, TypedAndPastedTextTakesTheMasksFixedCharacters) {
    struct Case {
        const char* mask;
        const char* typed;
        bool pasted;
        const char* shown;
    };
    const Case cases[] = {
        {"XX/XX/XXXX", "1", false, "1"},
        {"XX/XX/XXXX", "123", false, "12/3"},
        {"XX/XX/XXXX", "12345678", false, "12/34/5678"},
        {"XX/XX/XXXX", "123456789", false, "12/34/5678"},
        {"XX/XX/XXXX", "12345678", true, "12/34/5678"},
        {"XX/XX/XXXX", "12/34/5678X", true, "12/34/5678"},
        {"XXXX", "123456", false, "1234"},
        {"xX", "12", false, "x1"},
        {"XX/XX", "   ", true, "   "},
        {"", "12/34", true, "12/34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        mask->SetMask(c.mask);
        entry->SetText("");
        if (c.pasted) entry->SetValueFromPlatform(InputView::TextProperty, std::string(c.typed));
        else Type(c.typed);
        EXPECT_EQ(entry->Text(), c.shown);
    }
}

TEST_F(MaskedEntryTest, ADetachedBehaviourLeavesTheTextAlone) {
    mask->SetMask("XX/XX");
    entry->Behaviors().Remove(*mask);
    Type("1234");
    EXPECT_EQ(entry->Text(), "1234");
    EXPECT_THROW(std::make_shared<Entry>()->Behaviors().Add(mask), platform::core::InvalidOperationException);
}

struct Record {
    platform::core::Guid Id;
    std::string Name;
};

TEST(KeyEqualityComparerTest, ObjectsWithTheSameKeyAreOneObject) {
    using ById = KeyEqualityComparer<Record, platform::core::Guid>;
    const ById byId([](const Record& r) { return r.Id; });
    const auto id = platform::core::Guid::NewGuid();
    const Record first{id, "first"};
    const Record copy{id, "copy"};
    const Record other{platform::core::Guid::NewGuid(), "first"};
    EXPECT_TRUE(byId.Equals(first, copy));
    EXPECT_EQ(byId.GetHashCode(first), byId.GetHashCode(copy));
    EXPECT_FALSE(byId.Equals(first, other));

    std::unordered_set<Record, ById, ById> unique(4, byId, byId);
    unique.insert({first, copy, other});
    EXPECT_EQ(unique.size(), 2u);

    const KeyEqualityComparer<Record, std::optional<std::string>> byName([](const Record& r) {
        return r.Name.empty() ? std::nullopt : std::optional<std::string>(r.Name);
    });
    EXPECT_TRUE(byName.Equals(Record{id, ""}, Record{other.Id, ""}));
    EXPECT_EQ(byName.GetHashCode(Record{id, ""}), 0u);
}

TEST(AttachedCommandPropertiesTest, AnyElementCarriesACommandAndItsParameter) {
    Label label;
    EXPECT_EQ(AttachedCommandProperties::GetAttachedCommand(label), nullptr);
    EXPECT_TRUE(AttachedCommandProperties::GetAttachedCommandParameter(label).IsNull());
    auto command = std::make_shared<Command<>>([] {});
    AttachedCommandProperties::SetAttachedCommand(label, command);
    AttachedCommandProperties::SetAttachedCommandParameter(label, Value(3));
    EXPECT_EQ(AttachedCommandProperties::GetAttachedCommand(label), command);
    EXPECT_EQ(AttachedCommandProperties::GetAttachedCommandParameter(label), Value(3));
}

} // namespace
