/*
 * Moves the selection of a segmented control from two sides, the test driver and the bound model,
 * and checks which side raises a selection event. The fixture binds the selected index to the
 * model's Index and records the old index, the new index and the model's index at the moment of
 * the event. The tests compare that record with the model, so a handler that ran before the
 * binding wrote back would show up as a stale third number.
 */
#include "FormsTestSupport.h"
#include "KitsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Page.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Chooser;

// A period selector as list headers and chart pages have it.
class SegmentedControlTest : public formstest::FormsTest {
protected:
    SegmentedControlTest() {
        options->SetAutomationId("options");
        options->SetItemsSource(std::vector<std::string>{"1M", "3M", "6M", "1Y"});
        options->SetBinding(SegmentedControl::SelectedIndexProperty, "Index");
        options->SelectionChanged.Add([this](SegmentedControl&, const SegmentSelectionChangedEventArgs& args) {
            // What the page's handler finds in its view model.
            Seen.push_back({args.OldIndex, args.NewIndex, model->Index()});
        });
        auto page = std::make_shared<ContentPage>();
        page->SetContent(options);
        page->SetBindingContext(model);
        app->SetMainPage(page);
    }

    // The defaulted comparison lets a whole list of changes be checked in one EXPECT_EQ.
    struct Change {
        int Old, New, ModelIndex;
        bool operator==(const Change&) const = default;
    };

    // Member initialisers run before the constructor body, so the body can already bind and fill
    // these. The driver needs app, which the base fixture has made by then.
    std::shared_ptr<Chooser> model = std::make_shared<Chooser>();
    std::shared_ptr<SegmentedControl> options = std::make_shared<SegmentedControl>();
    TestDriver driver{*app};
    std::vector<Change> Seen;
};

TEST_F(SegmentedControlTest, AChosenSegmentReachesTheModelBeforeTheHandlerRuns) {
    driver.ChooseSegment("options", 2);
    EXPECT_EQ(model->Index(), 2);
    // Choosing segment 2 again is no change and raises no event, so the record holds two entries
    // for three choices: -1 to 2, then 2 to 0.
    driver.ChooseSegment("options", 2);
    driver.ChooseSegment("options", 0);
    EXPECT_EQ(Seen, (std::vector<Change>{{-1, 2, 2}, {2, 0, 0}}));
    // Four segments have the indices 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(driver.ChooseSegment("options", 4), platform::core::InvalidOperationException);
}

TEST_F(SegmentedControlTest, TheModelMovesTheSelectionWithoutAChoiceBeingReported) {
    model->SetIndex(3);
    EXPECT_EQ(options->SelectedIndex(), 3);
    // An index that comes before its items is kept for them.
    model->SetIndex(5);
    // Six items make 5 the last valid index. With the four items before, it had nothing to point
    // at.
    options->SetItemsSource(std::vector<std::string>{"2020", "2021", "2022", "2023", "2024", "2025"});
    EXPECT_EQ(options->SelectedIndex(), 5);
    EXPECT_TRUE(Seen.empty());
}

TEST_F(SegmentedControlTest, VisibleSegmentsCountIsOptional) {
    EXPECT_EQ(options->VisibleSegmentsCount(), std::nullopt);
    options->SetVisibleSegmentsCount(5);
    EXPECT_EQ(options->VisibleSegmentsCount(), 5);
    // The untyped setter takes text and converts it to the property's number.
    options->SetValue(SegmentedControl::VisibleSegmentsCountProperty, "7");
    EXPECT_EQ(options->VisibleSegmentsCount(), 7);
    options->SetVisibleSegmentsCount(std::nullopt);
    EXPECT_EQ(options->VisibleSegmentsCount(), std::nullopt);
}

} // namespace
