// The garage's vehicle card and the container card as HTML, and the size of
// the thumbnails the garage asks for.
#include "head/native/Cells.h"
#include "head/renderers/GaragePageRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelo::head::ContainerCell;
using kelo::head::GaragePageRenderer;
using kelo::head::PictureSize;
using kelo::head::VehicleCell;
using platform::web::Node;

TEST(CellsTest, TheGarageAsksForThumbnailsOneAndAHalfCardsWideAndAsHighAsThePhotoArea) {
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
    EXPECT_NE(photo->Find("style")->find("height:140px"), std::string::npos) << *photo->Find("style");

    cell.ShowPhoto("/t/abc?w=585&h=140");
    drawn = cell.Draw();
    EXPECT_NE(drawn.FindBy("src", "/t/abc?w=585&h=140"), nullptr);
    cell.PrepareForReuse();
    EXPECT_EQ(cell.Draw().FindAll("img").size(), 0u);
}

TEST(CellsTest, AContainerCardGivesItsSymbolTheHeightAboveTheFooterAndBoldsTheSubtitleAtStyleTwo) {
    for (const int style : {0, 2, 3}) {
        ContainerCell cell;
        cell.Configure("Title", "Sub", style, {}, 200);
        EXPECT_EQ(cell.SymbolHeight(), 150);
        const Node drawn = cell.Draw();
        const auto lines = drawn.FindBy("class", "k-container-footer")->Children();
        ASSERT_EQ(lines.size(), 2u);
        const std::string subtitle = *lines[1].Find("style");
        EXPECT_EQ(subtitle.find("font-weight:600") != std::string::npos, style == 2) << subtitle;
        EXPECT_NE(subtitle.find("font-size:14.5px"), std::string::npos) << subtitle;
        // The subtitle takes the title's colour on these cards.
        const std::string title = *lines[0].Find("style");
        const auto colourOf = [](const std::string& style) { return style.substr(style.find("color:")); };
        EXPECT_EQ(colourOf(title), colourOf(subtitle));
    }
}

} // namespace
