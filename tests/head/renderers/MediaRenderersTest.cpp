// The photos grid's drop order, segments and thumbnail size, and the swipe
// viewer and caption editor drawn through their node trees: the toolbar's
// action item follows the current item's kind after each swipe, the details
// skip empty texts, and the caption's placeholder is never its text.

#include "head/app/ThemeColorHelper.h"
#include "head/native/Cells.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/native/PhotoDragAndDrop.h"
#include "head/renderers/MediaFileKinds.h"
#include "head/renderers/MediaPageRenderers.h"
#include "head/renderers/VehiclePhotosPageRenderer.h"

#include "RenderFixture.h"
#include "platform/async/Dispatcher.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/pages/EditMediaDescriptionPage.h"
#include "shared/pages/MediaSwipePage.h"
#include "shared/viewmodels/RecordT16EditorViewModels.h"
#include "shared/viewmodels/RecordT16SheetViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo::head {
namespace {

using platform::core::Guid;
using platform::web::EventType;
using platform::web::Node;

// The kind goes into Number1: in these tests 2 is an ordinary item and 3 one made of two files.
// The caption may be missing or empty, and the tests use both. Number2, the place in the order, is
// not set here, so the numbers checked after a drop come from the reordering.
MediaModelPtr MediaItem(std::string name, int kind = 2, std::optional<std::string> caption = std::nullopt) {
    auto item = std::make_shared<RecordT16Model>();
    item->SetId(Guid::NewGuid());
    item->SetName(std::move(name));
    item->SetNumber1(kind);
    item->SetDescription(std::move(caption));
    item->SetDetail6("photo.jpg");
    return item;
}

// The drop's order, by the photos' names.
std::optional<std::vector<std::string>> Dropped(const std::vector<MediaModelPtr>& photos, std::size_t source,
                                                std::optional<std::size_t> destination,
                                                const std::vector<MediaModelPtr>& records) {
    // The source and the destination are indexes into photos and must be in range, and photos must
    // not be empty because the first section is used. The drop itself is described by ids, as no
    // index reaches ReorderDroppedItem.
    PhotoCollectionController collection(photos);
    const auto ordered = PhotoDragAndDrop::ReorderDroppedItem(
        collection.Sections.front()->Items, records, photos[source]->Id(),
        destination ? std::optional(photos[*destination]->Id()) : std::nullopt);
    // No value means that the drop changes nothing, which callers can tell from an order that was
    // computed and happens to be the same.
    if (!ordered) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ordered->size(); ++i) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ((*ordered)[i]->Number2(), static_cast<int>(i)) << "numbered without a gap";
        names.push_back((*ordered)[i]->Name().value_or(""));
    }
    return names;
}

TEST(PhotoDragAndDropTest, ADroppedPhotoTakesItsPlaceAndTheRecordsAreNumberedInTheNewOrder) {
    const std::vector<MediaModelPtr> photos{MediaItem("a"), MediaItem("b"), MediaItem("c"), MediaItem("d")};
    using Names = std::vector<std::string>;
    // In both directions the photo is taken out and put in at the old index of the one it was
    // dropped on. Moving a from 0 to 2 leaves b, c, d and puts a at index 2, which is after c;
    // moving c from 2 to 0 puts it at index 0, before a.
    EXPECT_EQ(Dropped(photos, 0, 2, photos), (Names{"b", "c", "a", "d"})) << "down: after the one dropped on";
    EXPECT_EQ(Dropped(photos, 2, 0, photos), (Names{"c", "a", "b", "d"})) << "up: before it";
    EXPECT_EQ(Dropped(photos, 1, std::nullopt, photos), (Names{"a", "c", "d", "b"})) << "below the last: to the end";
    EXPECT_EQ(Dropped(photos, 3, std::nullopt, photos), (Names{"a", "b", "c", "d"})) << "the last below the last stays";
    // A drop on itself gives no order at all, while the last photo dropped below the last, just
    // above, still gives the full unchanged order.
    EXPECT_EQ(Dropped(photos, 1, 1, photos), std::nullopt) << "on its own place";
    // The record of c is missing here. Dropping d on a would give d, a, b, c; c falls out and the
    // other three are numbered 0, 1, 2, as Dropped checks.
    const std::vector<MediaModelPtr> known{photos[0], photos[1], photos[3]};
    EXPECT_EQ(Dropped(photos, 3, 0, known), (Names{"d", "a", "b"})) << "a photo without its record is left out";
}

TEST(SegmentedControlHeaderViewTest, OnlyAnIndexOfASegmentIsChosen) {
    SegmentedControlHeaderView header;
    header.ConfigureSegments({"2023", "2024", "All years"}, 1);
    EXPECT_EQ(header.SelectedSegment(), 1);
    const Node drawn = header.Draw();
    const auto segments = drawn.FindAll("button");
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[1]->Find("aria-checked"), "true");
    EXPECT_EQ(segments[1]->Find("data-key"), "segment-1");
    header.ConfigureSegments({"2023"}, 1);
    EXPECT_EQ(header.SelectedSegment(), -1) << "an index equal to the count chooses nothing";
    // Index 0 is refused too when there are no segments, since it equals the count of 0.
    header.ConfigureSegments({}, 0);
    EXPECT_EQ(header.SelectedSegment(), -1);
    // The whole number after the prefix is read, not just one digit. The function is static and
    // knows no segment count, so it gives 12 whether or not there is such a segment.
    EXPECT_EQ(SegmentedControlHeaderView::SegmentOfKey("segment-12"), 12);
    // Nothing after the prefix, a letter, a minus sign and a foreign key all give no value.
    // "segment--1" in particular must not come out as -1, which SelectedSegment uses for no
    // choice.
    for (const auto* key : {"segment-", "segment-x", "segment--1", "media-toggle"})
        EXPECT_EQ(SegmentedControlHeaderView::SegmentOfKey(key), std::nullopt) << key;
}

TEST(VehiclePhotosPageRendererTest, ThumbnailsFillTheirCell) {
    // With these arguments the height is 150 * 2 = 300 and the width one and a half times that,
    // 450. The picture asked for is thus wider than the square cell.
    const PictureSize size = VehiclePhotosPageRenderer::ThumbnailSizeFor(150, 150, 2);
    EXPECT_EQ(size.Width, 450);
    EXPECT_EQ(size.Height, 300);
}

// Only what a browser shows as a picture asks for a thumbnail or an <img>;
// every other file gets its own tile and, in the viewer, a frame or a download.
TEST(MediaFileKindTest, EachFileShowsAsWhatTheBrowserCanDoWithIt) {
    // The upper-case names show that the case of the extension is ignored. A name without a dot
    // has no extension, so "jpg" is a download, as is a missing name. "a.heic" is a download too,
    // although it is a picture format.
    const struct {
        std::optional<std::string> name;
        MediaFileKind kind;
    } cases[]{
        {"a.jpg", MediaFileKind::Picture},    {"a.JPEG", MediaFileKind::Picture}, {"a.png", MediaFileKind::Picture},
        {"a.webp", MediaFileKind::Picture},   {"a.gif", MediaFileKind::Picture},  {"a.MOV", MediaFileKind::Video},
        {"a.mp4", MediaFileKind::Video},      {"a.PDF", MediaFileKind::Pdf},      {"a.txt", MediaFileKind::Text},
        {"a.docx", MediaFileKind::Download},  {"a.xlsx", MediaFileKind::Download}, {"a.pptx", MediaFileKind::Download},
        {"a.rtf", MediaFileKind::Download},   {"a.doc", MediaFileKind::Download},  {"a.heic", MediaFileKind::Download},
        {"jpg", MediaFileKind::Download},     {std::nullopt, MediaFileKind::Download},
    };
    for (const auto& c : cases) EXPECT_EQ(MediaFileKindOf(c.name), c.kind) << c.name.value_or("(none)");

    PhotoCell cell;
    cell.ShowFile("Rechnung.docx");
    const Node drawn = cell.Draw();
    EXPECT_TRUE(drawn.HasClass("k-photo-file"));
    EXPECT_TRUE(drawn.FindAll("img").empty()) << "no broken picture";
    EXPECT_EQ(drawn.InnerText(), "Rechnung.docx");
    // Cells are used again for other items, so the file tile has to go here; otherwise the next
    // photo in this cell would be drawn as a file.
    cell.PrepareForReuse();
    EXPECT_FALSE(cell.Draw().HasClass("k-photo-file"));
}

// The renderers are registered in the constructor, before any test body builds a page. Tests work
// in turns: Send passes an event to the element's renderer, and a new Render shows its effect,
// since a tree drawn earlier does not change.
class MediaPageRenderersTest : public ::testing::Test {
protected:
    MediaPageRenderersTest() { RegisterMediaPageRenderers(fixture.Registry()); }

    // Drains the dispatcher before returning, so work started by the event is done when the caller
    // draws again. There is no parameter for the text: a Text event sent this way always carries
    // an empty one.
    bool Send(platform::forms::Element& element, platform::web::EventType type, std::string key = {},
              std::vector<double> numbers = {}) {
        platform::web::WebEvent event;
        event.type = type;
        event.key = std::move(key);
        event.numbers = std::move(numbers);
        const bool taken = fixture.RendererOf(element).OnEvent(element, event);
        platform::async::Dispatcher::Main().RunUntilIdle();
        return taken;
    }
    // The result points into the given tree and is null when no node has the key. Several checks
    // use it without testing for null, so they rely on the item being drawn.
    static const Node* ByKey(const Node& node, std::string_view key) { return node.FindBy("data-key", key); }

    test::RenderFixture fixture;
};

TEST_F(MediaPageRenderersTest, TheActionItemFollowsTheCurrentItemsKindAfterEachSwipe) {
    // The kinds 2, 3, 2 make the action item go off and on again over two swipes. The last item
    // has an empty name and an empty caption, for the details checked further down.
    const std::vector<MediaModelPtr> items{MediaItem("Front", 2, "Dent"), MediaItem("Pair", 3), MediaItem("", 2, "")};
    MediaSwipePage page(items, items[0], nullptr);
    Node drawn = fixture.Render(page);
    EXPECT_EQ(page.Title(), "Front") << "the tapped item is current from the start";
    EXPECT_EQ(drawn.FindBy("class", "k-media-strip")->Children().size(), 3u);
    EXPECT_FALSE(ByKey(drawn, "media-actions")->Has("disabled"));

    // Let go between two items: no title until the strip rests on one.
    EXPECT_TRUE(Send(page, EventType::PageRelease));
    EXPECT_EQ(page.Title(), "");
    // The numbers are the strip's offset and the width of one page: 390 / 390 = 1 makes items[1]
    // current.
    EXPECT_TRUE(Send(page, EventType::PageEnd, {}, {390, 390}));
    drawn = fixture.Render(page);
    EXPECT_EQ(page.ViewModel()->CurrentItem(), items[1]);
    EXPECT_EQ(page.Title(), "Pair");
    EXPECT_TRUE(ByKey(drawn, "media-actions")->Has("disabled")) << "no actions for an item of two files";

    // 790 / 390 is a little over 2, so a strip that rests slightly past the edge of a page still
    // counts as items[2].
    EXPECT_TRUE(Send(page, EventType::PageEnd, {}, {790, 390}));
    drawn = fixture.Render(page);
    EXPECT_FALSE(ByKey(drawn, "media-actions")->Has("disabled"));

    // The details of an item without texts but its date: nothing but the close button.
    items[2]->SetSummaryText("19 Dec 2026");
    EXPECT_TRUE(Send(page, EventType::Tap, "media-info"));
    drawn = fixture.Render(page);
    const Node* info = drawn.FindBy("class", "k-media-info");
    ASSERT_TRUE(info);
    // The empty name and the empty caption must not leave empty paragraphs behind; the one
    // paragraph is the summary text set above.
    EXPECT_EQ(info->FindAll("p").size(), 1u);
    EXPECT_EQ(info->InnerText(), "19 Dec 2026");
    const std::string infoStyle = info->Find("style").value_or("");
    EXPECT_NE(infoStyle.find("background:" + ThemeColorHelper::BackdropThemeColor().Css()), std::string::npos)
        << "the backdrop colour is the details' ground: " << infoStyle;
    EXPECT_TRUE(Send(page, EventType::Tap, "media-info-close"));
    EXPECT_FALSE(fixture.Render(page).FindBy("class", "k-media-info"));

    EXPECT_TRUE(Send(page, EventType::Tap, "media-toggle"));
    EXPECT_TRUE(fixture.Render(page).HasClass("k-media-full"));
    EXPECT_TRUE(Send(page, EventType::Tap, "media-toggle"));
    EXPECT_FALSE(fixture.Render(page).HasClass("k-media-full"));
}

TEST_F(MediaPageRenderersTest, ASwipeUpOrTheCaptionItemOpensTheCaptionSheetOverTheCurrentItem) {
    const std::vector<MediaModelPtr> items{MediaItem("Front", 2, "Dent"), MediaItem("Rear")};
    MediaSwipePage page(items, items[0], nullptr);
    (void)fixture.Render(page);
    // Looks for the field inside the sheet, so null means that the sheet is closed. The pointer
    // leads into the drawn tree: a tree passed as a temporary lasts just until the end of the full
    // expression, which is why longer use goes through drawn.
    const auto field = [](const Node& drawn) -> const Node* {
        const Node* sheet = drawn.FindBy("class", "k-media-caption-sheet");
        return sheet ? sheet->FindBy("data-aid", "media-caption-field") : nullptr;
    };
    // Unlike field, this dereferences the caption view without a check, so it may be used only
    // while the sheet is up.
    const auto ground = [](const Node& drawn) {
        return drawn.FindBy("class", "k-media-caption-view")->Find("style").value_or("");
    };

    EXPECT_TRUE(Send(page, EventType::Tap, "media-swipe-up"));
    Node drawn = fixture.Render(page);
    ASSERT_TRUE(field(drawn));
    EXPECT_EQ(field(drawn)->Find("value"), "Dent");
    EXPECT_EQ(field(drawn)->Find("placeholder"), AppResources::MediaCaptionPlaceholderText());
    // Send leaves the text empty, so this is the owner deleting the whole caption. The item's
    // "Dent" must not come back into the field at the next Render.
    EXPECT_TRUE(Send(page, EventType::Text, {}));
    EXPECT_EQ(field(fixture.Render(page))->Find("value"), "") << "what the owner typed stays while the sheet is up";
    EXPECT_TRUE(Send(page, EventType::Tap, "media-caption-close"));
    EXPECT_FALSE(field(fixture.Render(page)));

    // The next item, in full screen: no caption, only the hint, on the dark ground.
    EXPECT_TRUE(Send(page, EventType::PageEnd, {}, {390, 390}));
    EXPECT_TRUE(Send(page, EventType::Tap, "media-toggle"));
    EXPECT_TRUE(Send(page, EventType::Tap, "media-swipe-up"));
    drawn = fixture.Render(page);
    ASSERT_TRUE(field(drawn));
    EXPECT_EQ(field(drawn)->Find("value"), "");
    EXPECT_NE(ground(drawn).find(HeadColor::FromRgb(45, 45, 57, 0.9).Css()), std::string::npos);
    EXPECT_TRUE(Send(page, EventType::Tap, "media-caption-close"));

    // Leaves full screen again, so the sheet is now opened from the toolbar in the normal view.
    EXPECT_TRUE(Send(page, EventType::Tap, "media-toggle"));
    EXPECT_TRUE(Send(page, EventType::Tap, "media-caption"));
    EXPECT_TRUE(field(fixture.Render(page))) << "the toolbar's caption item opens the same sheet";
    EXPECT_TRUE(Send(page, EventType::Tap, "media-caption-close"));

    // The actions menu reaches the caption's page of its own as the note.
    EXPECT_TRUE(Send(page, EventType::Tap, "media-actions"));
    drawn = fixture.Render(page);
    std::vector<std::string> actions;
    // The page has other buttons too, such as those of its toolbar, so the menu's entries are
    // picked out by their class.
    for (const Node* entry : drawn.FindAll("button"))
        if (entry->HasClass("k-menu-entry")) actions.push_back(entry->InnerText());
    EXPECT_EQ(actions, (std::vector<std::string>{LocalisedText("MenuShareText"), AppResources::MediaRenameText(),
                                                 AppResources::NoteText(), AppResources::DeleteText()}));
}

TEST_F(MediaPageRenderersTest, TheCaptionEditorShowsThePlaceholderAsAHintOnly) {
    const auto item = MediaItem("Front");
    // The item has no caption at all, which is the case where a placeholder could be mistaken for
    // the text.
    EditMediaDescriptionPage page(nullptr, item);
    const Node drawn = fixture.Render(page);
    const auto areas = drawn.FindAll("textarea");
    ASSERT_EQ(areas.size(), 1u);
    // A textarea keeps its text as content and its hint as an attribute. An empty InnerText
    // together with the placeholder attribute therefore shows that the hint has not become the
    // caption.
    EXPECT_EQ(areas[0]->InnerText(), "");
    EXPECT_EQ(areas[0]->Find("placeholder"), AppResources::MediaCaptionPlaceholderText());
    std::vector<std::string> items;
    for (const auto& toolbarItem : page.ToolbarItems()) items.push_back(toolbarItem->Text());
    EXPECT_EQ(items, (std::vector<std::string>{AppResources::CancelButtonText(), AppResources::SaveText()}));
}

} // namespace
} // namespace kelo::head
