#include "head/renderers/SymbolIcons.h"

#include "head/app/ThemeColorHelper.h"
#include "head/renderers/BundleImages.h"
#include "head/renderers/HeadRenderers.h"
#include "head/renderers/RenderFixture.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "platform/web/render/Screen.h"
#include "platform/web/server/StaticAssets.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/rows/ChevronSource.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/OnboardingViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using kelo::head::HeadColor;
using kelo::head::SymbolSvg;
using platform::web::Node;

std::string SymbolAttrOf(const Node& node, std::string_view name) {
    return node.Find(name).value_or("<none>");
}

TEST(SymbolIconsTest, EveryListedSymbolHasGlyphPaths) {
    const auto names = kelo::head::SymbolNames();
    ASSERT_GE(names.size(), 40u);
    EXPECT_TRUE(std::ranges::is_sorted(names));
    for (const auto name : names) {
        const Node svg = SymbolSvg(name, 28, std::nullopt, "x");
        EXPECT_FALSE(svg.FindAll("path").empty()) << name;
    }
    EXPECT_FALSE(kelo::head::HasSymbol("no-such-symbol"));
}

TEST(SymbolIconsTest, TheTintIsBakedInAndTheLabelNamesTheImage) {
    const Node outline = SymbolSvg("fuel", 35, HeadColor::FromRgb(49, 44, 50), "Fuel");
    EXPECT_EQ(outline.Tag(), "svg");
    EXPECT_EQ(SymbolAttrOf(outline, "stroke"), "#312c32");
    EXPECT_EQ(SymbolAttrOf(outline, "fill"), "none");
    EXPECT_EQ(SymbolAttrOf(outline, "width"), "35");
    EXPECT_EQ(SymbolAttrOf(outline, "height"), "35");
    EXPECT_EQ(SymbolAttrOf(outline, "role"), "img");
    EXPECT_EQ(SymbolAttrOf(outline, "aria-label"), "Fuel");
    EXPECT_EQ(outline.InnerText(), "");

    const Node filled = SymbolSvg("delete", 28, HeadColor::System(kelo::head::PlatformColour::Text), "");
    EXPECT_EQ(SymbolAttrOf(filled, "fill"), "var(--platform-text)");
    EXPECT_EQ(SymbolAttrOf(filled, "stroke"), "none");
    EXPECT_EQ(SymbolAttrOf(filled, "aria-hidden"), "true");

    EXPECT_EQ(SymbolAttrOf(SymbolSvg("add", 28, std::nullopt, "Add"), "stroke"), "currentColor");
    // An unknown name keeps the box, so layouts do not jump.
    const Node unknown = SymbolSvg("nothing", 27, std::nullopt, "");
    EXPECT_EQ(SymbolAttrOf(unknown, "width"), "27");
    EXPECT_TRUE(unknown.FindAll("path").empty());
}

struct IconCase {
    std::function<std::shared_ptr<platform::forms::Element>()> Make;
    std::string Symbol;
    std::string Size;
    std::string Stroke; // "" when the glyph is filled
    std::string Fill;
};

// The Harbour theme is current (nothing remembered): its icon colour is the
// placeholder colour, its document colour mint, its seal colour olive.
TEST(SymbolIconsTest, IconElementsDrawTheirSymbolInTheirSizeAndTint) {
    const IconCase cases[] = {
        {[] { return std::make_shared<kelo::BookmarkImage>(); }, "bookmark", "28", "var(--platform-placeholder)", "none"},
        {[] { return std::make_shared<kelo::CloseImage>(); }, "close", "27", "#312c32", "none"},
        {[] { return std::make_shared<kelo::DarkPrimaryVehicleImage>(); }, "vehicle-primary", "28", "none", "#9c9c9c"},
        {[] { return std::make_shared<kelo::PrimaryVehicleImage>(); }, "vehicle-primary", "28", "none", "var(--platform-text)"},
        {[] { return std::make_shared<kelo::DocumentImage>(); }, "document", "28", "#74be99", "none"},
        {[] { return std::make_shared<kelo::EngineImageLarge>(); }, "engine", "35", "var(--platform-text)", "none"},
        {[] { return std::make_shared<kelo::EngineImage>(); }, "engine", "28", "var(--platform-placeholder)", "none"},
        {[] { return std::make_shared<kelo::SealImage>(); }, "seal", "28", "#bdbd5d", "none"},
        {[] { return std::make_shared<kelo::ICloudImage>(); }, "cloud", "35", "var(--platform-text)", "none"},
    };
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterSymbolIconRenderers(fixture.Registry());
    for (const auto& c : cases) {
        auto element = c.Make();
        const Node node = fixture.Render(*element);
        SCOPED_TRACE(c.Symbol);
        EXPECT_EQ(node.Tag(), "svg");
        EXPECT_TRUE(node.HasClass("k-image"));
        EXPECT_EQ(SymbolAttrOf(node, "data-symbol"), c.Symbol);
        EXPECT_EQ(SymbolAttrOf(node, "width"), c.Size);
        EXPECT_EQ(SymbolAttrOf(node, "stroke"), c.Stroke);
        EXPECT_EQ(SymbolAttrOf(node, "fill"), c.Fill);
    }
    EXPECT_EQ(SymbolAttrOf(fixture.Render(*cases[0].Make()), "aria-label"), "Bookmark");
    // A plain image keeps the stock renderer.
    platform::forms::Image plain;
    EXPECT_EQ(fixture.Render(plain).Tag(), "img");
}

// The rows' chevrons name a glyph of an icon font the browser does not
// have: they are drawn as the symbol of that name, in the source's size.
TEST(SymbolIconsTest, AFontGlyphImageIsDrawnAsItsSymbol) {
    kelo::test::RenderFixture fixture;
    kelo::head::RegisterSymbolIconRenderers(fixture.Registry());
    const auto source = kelo::MakeChevronSource(kelo::ChevronDirection::LeftToRight);
    const auto chevron = kelo::MakeGlyphImage(source);
    const Node node = fixture.Render(*chevron);
    EXPECT_EQ(node.Tag(), "svg");
    EXPECT_EQ(SymbolAttrOf(node, "data-symbol"), "chevron-right");
    EXPECT_EQ(SymbolAttrOf(node, "width"), platform::web::CssNumber(source->Size()));
    EXPECT_EQ(SymbolAttrOf(node, "aria-hidden"), "true");
    EXPECT_FALSE(node.FindAll("path").empty());
    // Drawn from the image alone, as the stock image is: a list of rows with
    // chevrons is not drawn anew at every render.
    EXPECT_TRUE(fixture.RendererOf(*chevron).FollowsElement());
    // A glyph the icon set lacks keeps the stock renderer.
    source->SetGlyph("no-such-glyph");
    EXPECT_EQ(fixture.Render(*chevron).Tag(), "img");
}

// A contact row's name, renamed as an edit is saved.
class GlyphListRow final : public platform::core::INotifyPropertyChanged {
public:
    explicit GlyphListRow(std::string name) : name_(std::move(name)) {}
    static const platform::forms::MemberTable<GlyphListRow>& BindableMembers() {
        static const auto members =
            platform::forms::MemberTable<GlyphListRow>().ReadOnly("Name", [](GlyphListRow& row) { return row.name_; });
        return members;
    }
    void Rename(std::string name) {
        name_ = std::move(name);
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Name"});
    }

private:
    std::string name_;
};

// Counts the pictures drawn: the stock image renderer asks for each one's URL.
class CountedImageUrls final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override {
        ++asked;
        return "/f/group.png";
    }
    int asked = 0;
};

// Every image goes through the glyph renderer, so a list whose rows show
// pictures and chevrons must still draw only the changed row again: one
// renamed row of a long list costs one label, not every row's images.
TEST(SymbolIconsTest, ARenamedRowOfAListWithImagesDrawsOnlyThatRowAgain) {
    using namespace platform::forms;
    constexpr int RowCount = 300;
    Application app;
    CountedImageUrls images;
    platform::web::Screen screen(app, images);
    kelo::head::RegisterHeadRenderers(screen.Renderers());
    auto rows = std::make_shared<platform::core::ObservableCollection<std::shared_ptr<GlyphListRow>>>();
    for (int i = 0; i < RowCount; ++i) rows->Add(std::make_shared<GlyphListRow>("Contact " + std::to_string(i)));
    auto list = std::make_shared<ListView>();
    list->SetItemTemplate(std::make_shared<DataTemplate>([] {
        auto name = std::make_shared<Label>();
        name->SetBinding(Label::TextProperty, "Name");
        auto picture = std::make_shared<Image>();
        picture->SetSource(ImageSource::FromFile("group.png"));
        auto row = std::make_shared<StackLayout>();
        row->Children().Add(name);
        row->Children().Add(picture);
        row->Children().Add(kelo::MakeGlyphImage(kelo::MakeChevronSource(kelo::ChevronDirection::LeftToRight)));
        return std::make_shared<ViewCell>(row);
    }));
    list->SetItemsSource(rows);
    auto page = std::make_shared<ContentPage>();
    page->SetContent(list);
    app.SetMainPage(page);
    const auto first = screen.RenderChanges();
    // One picture per row drawn: the rows of the list's first window.
    std::size_t drawnRows = 0;
    for (const auto& region : first.Regions)
        for (auto at = region.Html.find("aria-posinset"); at != std::string::npos; at = region.Html.find("aria-posinset", at + 1))
            ++drawnRows;
    ASSERT_GT(drawnRows, 7u);
    ASSERT_EQ(static_cast<std::size_t>(images.asked), drawnRows);

    images.asked = 0;
    EXPECT_TRUE(screen.RenderChanges().Patches.empty());
    (*rows)[7]->Rename("Contact 7 edited");
    const auto changes = screen.RenderChanges();
    EXPECT_EQ(images.asked, 0) << "no row's picture is drawn again";
    ASSERT_EQ(changes.Patches.size(), 1u);
    EXPECT_NE(changes.Patches[0].Html.find(">Contact 7 edited<"), std::string::npos) << changes.Patches[0].Html;
    EXPECT_EQ(changes.Patches[0].Html.find("<img"), std::string::npos) << "only the label: " << changes.Patches[0].Html;
    platform::async::Dispatcher::Main().RunUntilIdle();
}

// Every picture the pages name by a plain file name is served, as SVG.
TEST(SymbolIconsTest, EveryBundlePictureThePagesNameIsServed) {
    platform::web::StaticAssets assets;
    kelo::head::AddBundleImages(assets);
    const std::string_view named[] = {"menu-contacts.png", "theme_badge.png", kelo::ThemeStyleMap::LightGroupImageName(),
                                      kelo::ThemeStyleMap::GroupImageName(), kelo::OnboardingViewModel::CloudOnStatusImage,
                                      kelo::ExpenseTexts::LinkedExpenseImage};
    for (const auto name : named) {
        const std::string address = assets.AddressOf(name);
        ASSERT_FALSE(address.empty()) << name;
        // /s/{hash}/{name}
        const auto hash = address.substr(3, address.rfind('/') - 3);
        const auto asset = assets.Find(hash, name);
        ASSERT_TRUE(asset) << name;
        EXPECT_EQ(asset->contentType, "image/svg+xml");
        EXPECT_NE(asset->content.find("<path"), std::string::npos) << name;
    }
}

} // namespace
