/*
 * Draws shared controls and pages through a registry in which head renderers are laid over the
 * stock ones, and checks the node tree that comes out: tag, classes, attributes and inline styles.
 * Input is tested the other way round, by handing an event to the renderer of a drawn element and
 * looking at the control or its view model. The stock renderers have to be registered first.
 * Screen scale and device idiom are static settings, so a test that changes them has to put them
 * back.
 */
#include "head/renderers/HeadRenderers.h"

#include "head/renderers/RenderFixture.h"

#include "shared/pages/DescriptionPage.h"
#include "shared/data/models/VehiclePhotoModel.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/rows/ItemView11.h"
#include "shared/viewmodels/DescriptionViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/TableView.h"
#include "platform/web/WebEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using platform::forms::Keyboard;
using platform::web::EventType;
using platform::web::Node;

std::string AttrOf(const Node& node, std::string_view name) {
    const auto value = node.Find(name);
    return value ? *value : std::string("<none>");
}

// Looks for the declaration as a plain substring, so it has to be spelled as the renderer writes
// it: no space after the colon, colours in lower case. A node without a style attribute gives
// false.
bool StyleHas(const Node& node, std::string_view declaration) {
    const auto style = node.Find("style");
    return style && style->find(declaration) != std::string::npos;
}

class HeadRenderersTest : public ::testing::Test {
protected:
    // Works because the fixture's registry already holds the stock renderers; the registration
    // test below shows that an empty registry is refused.
    HeadRenderersTest() { kelo::head::RegisterHeadRenderers(fixture_.Registry()); }
    Node Draw(platform::forms::Element& element) { return fixture_.Render(element); }

    kelo::test::RenderFixture fixture_;
};

// A head renderer builds on the stock one; registered before it, it has
// nothing to build on, which must show at start-up, not as a bare page later.
TEST(HeadRendererRegistrationTest, RegisteringBeforeTheStockRenderersFailsLoudly) {
    platform::web::WebRendererRegistry empty;
    EXPECT_THROW(kelo::head::RegisterHeadRenderers(empty), platform::core::InvalidOperationException);
}

// One control and what its drawing must contain. Classes and Styles list what has to be there, so
// extra ones go unnoticed, and an empty list checks nothing. Make is a factory, so the control is
// built when its case runs.
struct ControlCase {
    const char* Name;
    std::function<std::shared_ptr<platform::forms::Element>()> Make;
    const char* Tag;
    std::vector<const char*> Classes;
    std::map<std::string, std::string> Attributes; // "<none>" for an attribute that must be absent
    std::vector<const char*> Styles;
};

// T appears only inside the std::function parameter, where a lambda cannot deduce it, so callers
// name it. An empty function counts as false and leaves the control at its defaults.
template <class T>
std::shared_ptr<platform::forms::Element> Made(std::function<void(T&)> set = {}) {
    auto element = std::make_shared<T>();
    if (set) set(*element);
    return element;
}

TEST_F(HeadRenderersTest, ControlsGetTheirSettingsOverTheStockDrawing) {
    // Neighbouring cases mark where a setting switches. A done entry gets the done key and chip
    // with a numeric or telephone keyboard but not with a text one. A line limit of 3 clamps,
    // while 0 means unlimited. A picker colour of "#FF0000" comes out as "#ff0000", and without a
    // colour there is no style attribute at all. The special frame takes radius 6 and sets its
    // bottom corners back to 0, which leaves the top two round.
    const ControlCase cases[] = {
        {"custom editor", [] { return Made<kelo::SmallControl04>(); }, "textarea", {"k-editor", "k-custom-editor"}, {},
         {"border:1px solid var(--platform-text)", "border-radius:3px"}},
        {"borderless entry", [] { return Made<kelo::BorderlessEntry>(); }, "input", {"k-entry", "k-borderless", "k-done-key"},
         {{"enterkeyhint", "done"}}, {"border:0"}},
        {"done entry, numbers", [] { return Made<kelo::DoneEntry>([](auto& e) { e.SetKeyboard(Keyboard::Numeric); }); },
         "input", {"k-done-key", "k-done-chip"}, {{"enterkeyhint", "done"}, {"inputmode", "decimal"}}, {}},
        {"done entry, phone", [] { return Made<kelo::DoneEntry>([](auto& e) { e.SetKeyboard(Keyboard::Telephone); }); },
         "input", {"k-done-key", "k-done-chip"}, {{"enterkeyhint", "done"}}, {}},
        {"done entry, text", [] { return Made<kelo::DoneEntry>([](auto& e) { e.SetKeyboard(Keyboard::Text); }); },
         "input", {"k-entry"}, {{"enterkeyhint", "<none>"}, {"data-done-label", "<none>"}}, {}},
        {"label of 3 lines", [] { return Made<kelo::SmallControl01>([](auto& l) { l.SetLineLimit(3); }); }, "span",
         {"k-line-clamp"}, {}, {"-webkit-line-clamp:3"}},
        {"label without limit", [] { return Made<kelo::SmallControl01>([](auto& l) { l.SetLineLimit(0); }); }, "span",
         {"k-lines-unlimited"}, {}, {}},
        {"borderless date", [] { return Made<kelo::SmallControl05>(); }, "span", {"k-date", "k-borderless"}, {}, {}},
        {"borderless time", [] { return Made<kelo::SmallControl07>(); }, "span", {"k-time", "k-borderless"}, {}, {}},
        {"borderless picker", [] { return Made<kelo::SmallControl06>(); }, "select", {"k-picker", "k-borderless"}, {}, {}},
        {"custom picker", [] { return Made<kelo::SmallControl08>([](auto& p) { p.SetColorC8("#FF0000"); }); }, "select",
         {"k-decorated", "k-rounded"}, {}, {"--k-decoration:#ff0000", "border-radius:9px"}},
        {"custom picker, no colour", [] { return Made<kelo::SmallControl08>(); }, "select", {"k-picker"},
         {{"style", "<none>"}}, {}},
        {"transparent picker", [] { return Made<kelo::SmallControl09>([](auto& p) { p.SetColorC9("#00FF00"); }); },
         "select", {"k-decorated", "k-borderless"}, {}, {"--k-decoration:#00ff00"}},
        {"always scrolling", [] { return Made<kelo::ScrollViewVariant>(); }, "div", {"k-scroll"}, {}, {"overflow-y:scroll"}},
        {"not scrolling", [] { return Made<kelo::SmallControl10>(); }, "div", {"k-scroll"}, {}, {"overflow:hidden"}},
        {"zoomed", [] { return Made<kelo::SmallControl18>(); }, "div", {"k-scroll", "k-zoom"},
         {{"data-zoom-min", "1"}, {"data-zoom-max", "10"}, {"tabindex", "0"}}, {}},
        {"special frame", [] { return Made<kelo::SmallControl12>([](auto& f) { f.SetCornerRadius(6); }); }, "div",
         {"k-frame", "k-top-corners"}, {}, {"border-radius:6px", "border-bottom-left-radius:0;border-bottom-right-radius:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Held for the whole pass, as Draw takes the element by reference.
        auto element = c.Make();
        const Node node = Draw(*element);
        EXPECT_EQ(node.Tag(), c.Tag);
        for (const char* name : c.Classes) EXPECT_TRUE(node.HasClass(name)) << name;
        for (const auto& [name, value] : c.Attributes) EXPECT_EQ(AttrOf(node, name), value) << name;
        for (const char* style : c.Styles) EXPECT_TRUE(StyleHas(node, style)) << style << " in " << AttrOf(node, "style");
    }
}

TEST_F(HeadRenderersTest, TheDoneKeyCompletesTheEntryOnce) {
    kelo::BorderlessEntry entry;
    int completed = 0;
    entry.Completed.Add([&](auto&) { ++completed; });
    Draw(entry);
    platform::web::WebEvent done;
    done.type = EventType::Completed;
    // The event must be reported as taken, and the count must be exactly 1: if both the head
    // renderer and the stock one beneath it handled the key, Completed would be raised twice.
    EXPECT_TRUE(fixture_.RendererOf(entry).OnEvent(entry, done));
    EXPECT_EQ(completed, 1);
}

TEST_F(HeadRenderersTest, FormTablesColourSeparatorsAndTitleEveryHeader) {
    // Gives the section one cell, so the two sections differ in nothing but their titles.
    auto section = [](std::string title) {
        auto s = std::make_shared<platform::forms::TableSection>();
        s->SetTitle(std::move(title));
        s->Add(std::make_shared<platform::forms::ViewCell>());
        return s;
    };
    kelo::SmallControl14 even;
    even.Root().Add(section("General"));
    even.Root().Add(section(""));
    const Node evenNode = Draw(even);
    EXPECT_TRUE(evenNode.HasClass("k-even-rows"));
    EXPECT_TRUE(StyleHas(evenNode, "--k-separator:var(--theme-separator)"));
    // No height was set on this table, so 44px is the renderer's own value for even rows.
    EXPECT_TRUE(StyleHas(evenNode, "--k-row-height:44px"));
    // A titled section's header is the heading under the page's h1; an
    // untitled one keeps its room, but no empty heading stands there.
    const auto headers = evenNode.FindAll("h2");
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0]->InnerText(), "General");
    EXPECT_TRUE(evenNode.FindAll("h3").empty());
    const auto rooms = evenNode.FindAll("div");
    // The untitled header is a div and not a heading, so it is found by its class. The check
    // against end has to come before the iterator is dereferenced.
    const auto untitled = std::find_if(rooms.begin(), rooms.end(), [](const Node* room) { return room->HasClass("k-section-title"); });
    ASSERT_NE(untitled, rooms.end());
    // Hidden from assistive technology, since it holds space and no text.
    EXPECT_EQ(*(*untitled)->Find("aria-hidden"), "true");
    for (const Node* header : {headers[0], *untitled}) EXPECT_TRUE(header->HasClass("k-header-font"));

    kelo::SmallControl15 uneven;
    // The height of 60 is set to show that it has no effect here: uneven rows come out as auto.
    uneven.SetRowHeight(60);
    const Node unevenNode = Draw(uneven);
    EXPECT_TRUE(unevenNode.HasClass("k-uneven-rows"));
    EXPECT_TRUE(StyleHas(unevenNode, "--k-row-height:auto"));

    // The coloured table follows its property at every render.
    kelo::SmallControl13 coloured;
    // The same table is drawn twice with different colours, so a colour remembered from the first
    // render would fail the second check.
    coloured.SetTableColor(platform::core::Color::FromRgb(255, 0, 0));
    EXPECT_TRUE(StyleHas(Draw(coloured), "background-color:#ff0000"));
    coloured.SetTableColor(platform::core::Color::FromRgb(0, 0, 255));
    EXPECT_TRUE(StyleHas(Draw(coloured), "background-color:#0000ff"));
}

// Says which address a renderer asked for.
class RecordingImages final : public platform::web::IImageUrls {
public:
    // The prefix tells which of the two methods the renderer called, and the thumbnail form adds
    // the size it asked for, so one comparison of src covers both.
    std::string UrlOf(const platform::forms::ImageSource& source) override { return "whole:" + FileOf(source); }
    std::string ThumbnailUrlOf(const platform::forms::ImageSource& source, int width, int height) override {
        return "thumb:" + FileOf(source) + ":" + std::to_string(width) + "x" + std::to_string(height);
    }

private:
    static std::string FileOf(const platform::forms::ImageSource& source) {
        // KindCast gives null for a source that is not a file, which turns into an empty name
        // instead of a failure.
        const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
        return file ? file->File() : std::string();
    }
};

TEST_F(HeadRenderersTest, APhotoRowFetchesItsPictureSizedToItsBoxInScreenPixels) {
    using platform::forms::Device;
    using platform::forms::TargetIdiom;
    RecordingImages images;
    fixture_.UseImages(images);
    auto photo = std::make_shared<kelo::VehiclePhotoModel>();
    photo->SetExtraText1("/records/Photos/Photo_1.jpg");

    struct Case {
        TargetIdiom idiom;
        double scale;
        const char* expected;
    };
    // The requested size is the picture's box times the screen scale. On a phone 750 / 3.0 and 375
    // / 1.5 both give a box of 250 by 250; on a tablet 800 / 2.0 and 1200 / 2.0 give 400 by 600.
    const Case cases[] = {
        {TargetIdiom::Phone, 3.0, "thumb:/records/Photos/Photo_1.jpg:750x750"},
        {TargetIdiom::Phone, 1.5, "thumb:/records/Photos/Photo_1.jpg:375x375"},
        {TargetIdiom::Tablet, 2.0, "thumb:/records/Photos/Photo_1.jpg:800x1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Device::SetIdiom(c.idiom);
        Device::SetScreenScale(c.scale);
        // A new row per case, so the size cannot come from a drawing made under an earlier idiom
        // or scale.
        kelo::ItemView11 row;
        row.SetBindingContext(platform::forms::Value(photo));
        const Node drawn = Draw(row);
        const auto pictures = drawn.FindAll("img");
        ASSERT_EQ(pictures.size(), 1U);
        EXPECT_EQ(AttrOf(*pictures[0], "src"), c.expected);
    }
    // Device holds these values statically. Without this reset the tablet idiom and scale 2 of the
    // last case would carry over into the row below and the tests that follow.
    Device::SetIdiom(TargetIdiom::Phone);
    Device::SetScreenScale(1);

    // A photo without a file shows no picture.
    kelo::ItemView11 row;
    photo->SetExtraText1(std::nullopt);
    row.SetBindingContext(platform::forms::Value(photo));
    const Node drawn = Draw(row);
    const auto pictures = drawn.FindAll("img");
    // The img element stays in the row; what must be missing is its src attribute.
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(AttrOf(*pictures[0], "src"), "<none>");
}

TEST_F(HeadRenderersTest, ViewCellsOfTheNoSelectionKindHaveNoHighlight) {
    kelo::SmallControl02 cell;
    EXPECT_TRUE(Draw(cell).HasClass("k-no-selection"));
}

// An editor whose description the page edits.
class Opener final : public kelo::ViewModelBase, public kelo::IDescriptionHost {
public:
    std::optional<std::string> Description() const override { return text; }
    void SetDescription(std::optional<std::string> description) override {
        text = std::move(description);
        // Counting the saves separates a description saved as absent from one that was not saved,
        // since both leave text empty.
        ++saves;
    }
    std::optional<std::string> text;
    int saves = 0;
};

TEST_F(HeadRenderersTest, TheDescriptionPageIsOneTextAreaWithASaveItem) {
    auto opener = std::make_shared<Opener>();
    opener->text = "Brakes";
    kelo::DescriptionPage page(opener);
    const Node node = Draw(page);
    const auto areas = node.FindAll("textarea");
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0]->HasClass("k-description"));
    EXPECT_EQ(areas[0]->InnerText(), "Brakes");
    // The placeholder is present although the area already has text, so it is there once the owner
    // empties the field.
    EXPECT_NE(AttrOf(*areas[0], "placeholder"), "<none>");
    ASSERT_EQ(page.ToolbarItems().Count(), 1u);
    // A second render keeps one Save item.
    Draw(page);
    ASSERT_EQ(page.ToolbarItems().Count(), 1u);

    // The owner empties the text and saves: the description is cleared.
    platform::web::WebEvent typed;
    typed.type = EventType::Text;
    // An empty text event is a real edit and must be taken. It reaches the opener when the Save
    // item is activated, and arrives there as an absent description, not as an empty string.
    typed.text = "";
    EXPECT_TRUE(fixture_.RendererOf(page).OnEvent(page, typed));
    page.ToolbarItems()[0]->Activate();
    // One save after two renders also shows that redrawing did not attach the Save action a second
    // time.
    EXPECT_EQ(opener->saves, 1);
    EXPECT_EQ(opener->text, std::nullopt);
}

TEST_F(HeadRenderersTest, AnEmptyDescriptionShowsOnlyThePlaceholder) {
    auto opener = std::make_shared<Opener>();
    kelo::DescriptionPage page(opener);
    const Node node = Draw(page);
    const auto areas = node.FindAll("textarea");
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->InnerText(), "");
    // The hint is repeated as the accessible label, which keeps the field named once typed text
    // has replaced the placeholder.
    EXPECT_EQ(AttrOf(*areas[0], "placeholder"), AttrOf(*areas[0], "aria-label"));

    // Typing the placeholder's own words saves them like any text.
    platform::web::WebEvent typed;
    typed.type = EventType::Text;
    // Read from the drawn node, so the test does not depend on the wording. A page that recognised
    // an empty field by comparing its text with the placeholder would save nothing here.
    typed.text = AttrOf(*areas[0], "placeholder");
    fixture_.RendererOf(page).OnEvent(page, typed);
    page.ToolbarItems()[0]->Activate();
    EXPECT_EQ(opener->text, typed.text);
}

} // namespace
