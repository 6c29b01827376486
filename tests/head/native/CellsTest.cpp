// The garage's vehicle card, the container card, the scheduled-service card
// and the service filter row as HTML, and the size of the thumbnails the
// garage asks for.
#include "head/native/Cells.h"
#include "head/renderers/GaragePageRenderer.h"
#include "head/renderers/ScheduledServicePageRenderer.h"
#include "shared/data/models/ScheduledServiceModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelo::head::ContainerCell;
using kelo::head::GaragePageRenderer;
using kelo::head::PictureSize;
using kelo::head::VehicleCell;
using platform::web::Node;

TEST(CellsTest, TheGarageAsksForThumbnailsOneAndAHalfCardsWideAndAsHighAsThePhotoArea) {
    // The width is 180 by 1.5, so 270, times the last argument 3: 810. The photo area is the
    // card's 190 less 50, so 140, and times 3 that is 420.
    EXPECT_EQ(GaragePageRenderer::ThumbnailSizeFor(180, 190, 3), (PictureSize{810, 420}));
    EXPECT_EQ(GaragePageRenderer::ThumbnailSizeFor(390, 190, 1), (PictureSize{585, 140}));
}

TEST(CellsTest, AVehicleCardShowsThePlaceholderUntilItHasAPhotoAndLosesThePhotoOnReuse) {
    VehicleCell cell;
    cell.Configure("Camper", "2021", 190);
    Node drawn = cell.Draw();
    EXPECT_EQ(drawn.FindBy("src", "/t/abc?w=585&h=140"), nullptr);
    EXPECT_EQ(drawn.FindAll("img").size(), 0u);
    EXPECT_NE(drawn.FindAll("svg").size(), 0u) << "the placeholder";
    EXPECT_NE(drawn.InnerText().find("Camper"), std::string::npos);
    const Node* photo = drawn.FindBy("class", "k-vehicle-photo");
    ASSERT_NE(photo, nullptr);
    // A card 190 high leaves 140 for the photo, the height ThumbnailSizeFor asks for at a factor
    // of 1, so picture and area agree. Find gives a pointer to the attribute's value, hence the
    // dereference.
    EXPECT_NE(photo->Find("style")->find("height:140px"), std::string::npos) << *photo->Find("style");

    cell.ShowPhoto("/t/abc?w=585&h=140");
    drawn = cell.Draw();
    EXPECT_NE(drawn.FindBy("src", "/t/abc?w=585&h=140"), nullptr);
    // A cell passes from one vehicle to the next, so the old picture has to go first; otherwise a
    // card could show another vehicle's photo until its own is set.
    cell.PrepareForReuse();
    EXPECT_EQ(cell.Draw().FindAll("img").size(), 0u);
}

TEST(CellsTest, AContainerCardGivesItsSymbolTheHeightAboveTheFooterAndBoldsTheSubtitleAtStyleTwo) {
    for (const int style : {0, 2, 3}) {
        ContainerCell cell;
        cell.Configure("Title", "Sub", style, {}, 200);
        // The symbol gets 200 less the footer's 50, whatever the style.
        EXPECT_EQ(cell.SymbolHeight(), 150);
        const Node drawn = cell.Draw();
        const auto lines = drawn.FindBy("class", "k-container-footer")->Children();
        ASSERT_EQ(lines.size(), 2u);
        const std::string subtitle = *lines[1].Find("style");
        EXPECT_EQ(subtitle.find("font-weight:600") != std::string::npos, style == 2) << subtitle;
        EXPECT_NE(subtitle.find("font-size:14.5px"), std::string::npos) << subtitle;
        // The subtitle takes the title's colour on these cards.
        const std::string title = *lines[0].Find("style");
        // Cuts from the first "color:" to the end of the style, so whatever follows the colour is
        // compared as well: a declaration added after it on one of the two lines would fail the
        // check.
        const auto colourOf = [](const std::string& style) { return style.substr(style.find("color:")); };
        EXPECT_EQ(colourOf(title), colourOf(subtitle));
    }
}

TEST(CellsTest, AServiceCardShowsTheDoneSymbolOverTheOverdueOneAndGivesItsSymbolTheRestOfItsHeight) {
    struct Case {
        bool first, second;
        std::string_view symbol;
    };
    // These are all four pairs of flags. The first alone gives the overdue symbol; the second
    // gives the done symbol whether or not the first is set.
    for (const auto& c : {Case{false, false, "card-default"}, Case{true, false, "overdue"},
                          Case{false, true, "service-done"}, Case{true, true, "service-done"}}) {
        kelo::head::ScheduledServiceCell cell;
        cell.Configure("Golf", "notes", "OIL", "today", c.first, c.second, 200);
        EXPECT_EQ(cell.Symbol(), c.symbol);
        EXPECT_EQ(cell.SymbolHeight(), 90) << "200 less the 50 header and the 60 footer";
        cell.PrepareForReuse();
        // Reuse leaves no symbol at all, not the default one, until the next Configure.
        EXPECT_TRUE(cell.Symbol().empty());
    }
}

TEST(CellsTest, TheServiceCardShowsTheTitleDateAndTimeAboveAndTheVehicleAndShopBelow) {
    auto service = std::make_shared<kelo::ScheduledServiceModel>();
    service->SetDetail5(std::string("OIL CHANGE"));
    service->SetDescription(std::string("bring the key"));
    service->SetExtraText2(std::string("Golf \u00b7 Rapid"));
    service->SetExtraText4(std::string("6/16/2024"));
    service->SetExtraText5(std::string("09:00"));
    service->SetExtraFlag1(true);
    kelo::head::ScheduledServiceCell cell;
    // The record passes through the cover item and the renderer's own ConfigureCell, so this
    // covers the mapping of the fields and not just the drawing. ExtraFlag1 arrives as the overdue
    // flag.
    kelo::head::DiffableScheduledServicePageRenderer::ConfigureCell(cell,
                                                                    kelo::head::ScheduledServiceCoverItem::From(service));
    const Node drawn = cell.Draw();
    // InnerText joins the texts of neighbouring elements with nothing between them, which is why
    // the title runs straight into the date.
    EXPECT_EQ(drawn.FindBy("class", "k-service-header")->InnerText(), "OIL CHANGE6/16/2024 \u00b7 09:00");
    EXPECT_EQ(drawn.FindBy("class", "k-service-footer")->InnerText(), "Golf \u00b7 Rapidbring the key");
    EXPECT_EQ(cell.Symbol(), "overdue");
}

TEST(CellsTest, AFilterRowShowsItsKindsSymbolTheUpcomingOneTintedAndNoneOutsideTheKinds) {
    // -1 and 4 lie just outside the valid kinds 0 to 3 and must give a row without a symbol.
    for (const int kind : {-1, 0, 1, 2, 3, 4}) {
        kelo::head::ServiceFilterCell cell;
        cell.Configure(kind, "Upcoming", kind);
        EXPECT_EQ(cell.Symbol().empty(), kind < 0 || kind > 3) << kind;
        const Node drawn = cell.Draw();
        EXPECT_EQ(drawn.FindAll("svg").size(), cell.Symbol().empty() ? 1u : 2u) << "the checkmark is always there";
        const bool tinted = platform::web::ToHtml(drawn).find(kelo::head::HeadColor::FromRgb(230, 147, 60).Css()) !=
                            std::string::npos;
        EXPECT_EQ(tinted, kind == 2) << kind;
        // A hidden visibility still keeps the checkmark's space in the row, so choosing a row does
        // not shift what stands beside it.
        EXPECT_NE(drawn.FindBy("class", "k-filter-check")->Find("style")->find("visibility:hidden"), std::string::npos);
        cell.UpdateConfigurationUsingState(true);
        EXPECT_NE(cell.Draw().FindBy("class", "k-filter-check")->Find("style")->find("visibility:visible"),
                  std::string::npos);
    }
}

} // namespace
