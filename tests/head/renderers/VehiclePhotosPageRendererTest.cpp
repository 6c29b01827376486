// The photos page of a vehicle drawn over a real database, driven as the
// browser drives it: a year's segment shows that year, a search without a
// match empties the grid, an emptied field brings the vehicle's own photos
// back, and a file that is no picture is drawn as a file.

#include "head/renderers/VehiclePhotosPageRenderer.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/pages/VehiclePhotosPage.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::DateTime;
using platform::web::EventType;
using platform::web::Node;
using platform::web::WebEvent;

// Fixture with one stored vehicle and no media. A test adds its files with AddMedia, then calls
// Show, and after that alternates Send, which plays a browser event, with Shown, which reads the
// grid back from fresh markup.
class VehiclePhotosPageRendererPageTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        head::RegisterVehiclePhotosPageRenderer(fixture.Registry());
        // The registration goes into a static registry that outlives the fixture, so TearDown has
        // to remove it again.
        platform::core::DependencyService::Register<IDateDisplayService>(std::make_shared<testsupport::PlainDateDisplay>());
        auto record = std::make_shared<Vehicle>();
        record->Name = "Camper";
        (void)Await(VehicleFacade().AddAsync(record));
        vehicle = std::make_shared<VehicleModel>();
        // The model is filled by hand from the entity, and only after AddAsync, so that it carries
        // the id of the stored record.
        vehicle->SetId(record->Id);
        vehicle->SetName(record->Name);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IDateDisplayService>();
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    // Stores one media record and returns its key as text, the form in which the grid writes
    // data-key. The key is found by looking the record up again by file name, so file names must
    // differ within a test; otherwise the first match is returned.
    std::string AddMedia(const std::string& file, int year, const std::string& name = {}) {
        auto media = std::make_shared<RecordT16Model>();
        media->SetDetail6(file);
        // The vehicle is recorded twice, as text here and as a typed id on the next line.
        media->SetExtra1(vehicle->Id().ToString());
        media->SetVehicleId(vehicle->Id());
        media->SetNumber1(RecordT16ListViewModel::MediaKind);
        // Noon on 1 June lies far from both ends of the year, so a time zone shift cannot move the
        // record into another year's segment.
        media->SetDate1(DateTime(year, 6, 1, 12, 0, 0));
        if (!name.empty()) media->SetName(name);
        (void)Await(RecordT16Facade().AddAsync(media, vehicle));
        // The key the store gave it.
        for (const auto& stored : Await(RecordT16Facade().GetByVehiclesAsync({vehicle->Id()})))
            if (stored->Detail6() == file) return stored->Id().ToString();
        // The helper returns a value, so a fatal ASSERT cannot be used here. The failure is
        // recorded and the test carries on with an empty key.
        ADD_FAILURE() << file << " was not stored";
        return {};
    }
    void Show() {
        page = std::make_shared<VehiclePhotosPage>(vehicle);
        (void)Navigation().PushAsync(page);
        (void)fixture.Render(*page);
        Settle();
    }
    // Hands the event straight to the page's renderer and settles before returning, so a following
    // Shown sees the outcome. The result tells whether the renderer took the event.
    bool Send(EventType type, std::string key = {}, std::string text = {}) {
        WebEvent event;
        event.type = type;
        event.key = std::move(key);
        event.text = std::move(text);
        const bool taken = fixture.RendererOf(*page).OnEvent(*page, event);
        Settle();
        return taken;
    }
    // The keys of the grid's items, and the empty text when there is one.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        // Kept in a member because the node pointers refer into this tree and a test may search it
        // after Shown returns. The next call replaces the tree, so older pointers must not be used
        // after it.
        drawn = fixture.Render(*page);
        for (const Node* item : drawn.FindAll("div"))
            if (item->HasClass("k-collection-item")) shown.push_back(item->Find("data-key").value_or(""));
        for (const Node* label : drawn.FindAll("p"))
            if (label->HasClass("k-empty-label")) shown.push_back(label->InnerText());
        return shown;
    }

    testsupport::FakeServices services;
    test::RenderFixture fixture;
    std::shared_ptr<VehicleModel> vehicle;
    std::shared_ptr<VehiclePhotosPage> page;
    Node drawn{"div"};
};

TEST_F(VehiclePhotosPageRendererPageTest, SegmentsAndSearchShowWhatIsStored) {
    const std::string older = AddMedia("a.jpg", 2023);
    const std::string newer = AddMedia("b.jpg", 2024, "Invoice");
    Show();
    // With files from 2023 and 2024 the segments are 0 for 2023, 1 for 2024 and 2 for all years.
    EXPECT_EQ(Shown(), std::vector<std::string>{older}) << "the first year";

    EXPECT_TRUE(Send(EventType::Tap, "segment-1"));
    EXPECT_EQ(page->ViewModel()->SelectedYearIndex(), 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{newer});
    EXPECT_TRUE(Send(EventType::Tap, "segment-2"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{older, newer})) << "all years";

    // Matches the name given to b.jpg; a.jpg was stored without one.
    EXPECT_TRUE(Send(EventType::Text, {}, "Invoice"));
    EXPECT_EQ(Shown(), std::vector<std::string>{newer});
    EXPECT_TRUE(Send(EventType::Text, {}, "zzz"));
    EXPECT_EQ(Shown(), std::vector<std::string>{AppResources::MediaEmptyText()}) << "no match shows nothing";
    EXPECT_TRUE(Send(EventType::Text, {}, ""));
    // An emptied field becomes no search at all, not a search for an empty string.
    EXPECT_EQ(page->ViewModel()->SearchText(), std::nullopt);
    // All years was selected before the search, yet only the 2023 file returns, so clearing the
    // field also goes back to the first segment.
    EXPECT_EQ(Shown(), std::vector<std::string>{older}) << "the emptied field: the vehicle's own, first year";
}

TEST_F(VehiclePhotosPageRendererPageTest, AFileThatIsNoPictureIsDrawnAsAFile) {
    const std::string document = AddMedia("c.docx", 2024, "Notes.docx");
    Show();
    ASSERT_EQ(Shown(), std::vector<std::string>{document});
    const Node* cell = nullptr;
    // The loop keeps the last match, which is unambiguous because a single file is stored.
    for (const Node* div : drawn.FindAll("div"))
        if (div->HasClass("k-photo-file")) cell = div;
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->FindAll("img").empty());
    EXPECT_EQ(cell->InnerText(), "Notes.docx");
}

} // namespace
} // namespace kelo
