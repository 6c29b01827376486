#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/ui/EventRelayViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using namespace kelo;
using platform::forms::build::Template;

// A page kind and a subclass of it, to look for among ancestors.
class HostPage : public ContentPage {};
class DerivedHostPage : public HostPage {};

TEST(AncestorFinderTest, FindsTheNearestAncestorOfExactlyTheType) {
    auto outer = std::make_shared<HostPage>();
    auto inner = std::make_shared<DerivedHostPage>();
    auto label = std::make_shared<Label>();
    auto layout = std::make_shared<StackLayout>();
    outer->SetContent(layout);
    auto middle = std::make_shared<ContentView>();
    layout->Children().Add(middle);
    middle->SetContent(label);

    EXPECT_EQ(&AncestorFinder::FindAncestor<HostPage>(*label), outer.get());
    EXPECT_EQ(&AncestorFinder::FindAncestor<StackLayout>(*label), layout.get());

    // A parent override is followed, and a subclass of the type is passed over.
    inner->SetParentOverride(layout);
    middle->SetParentOverride(inner);
    EXPECT_EQ(&AncestorFinder::FindAncestor<HostPage>(*label), outer.get());
    EXPECT_EQ(&AncestorFinder::FindAncestor<DerivedHostPage>(*label), inner.get());

    // The element itself does not count.
    EXPECT_THROW(AncestorFinder::FindAncestor<HostPage>(*outer), platform::core::InvalidOperationException);
    EXPECT_THROW(AncestorFinder::FindAncestor<Button>(*label), platform::core::InvalidOperationException);
}

class RelayTest : public ::testing::Test {
protected:
    RelayTest() {
        for (const char* name : {"Invoice", "Warranty"}) {
            auto document = std::make_shared<SupportingDocumentModel>();
            document->SetName(std::string(name));
            documents->Add(document);
        }
        relay.CellTapped.Add([this](LargeViewCell& cell, const TappedEventArgs&) { tapped.push_back(&cell); });
    }

    LargeViewCell& CellAt(std::size_t row) { return static_cast<LargeViewCell&>(*relay.CellAt(row)); }
    void TapRowLayout(std::size_t row) { CellAt(row).TapGesture()->SendTapped(*CellAt(row).RowLayout()); }

    std::shared_ptr<platform::core::ObservableCollection<std::shared_ptr<SupportingDocumentModel>>> documents =
        std::make_shared<platform::core::ObservableCollection<std::shared_ptr<SupportingDocumentModel>>>();
    EventRelayView05 relay;
    std::vector<LargeViewCell*> tapped;
};

TEST_F(RelayTest, TapsOfWatchedCellsReachTheListUntilTheCellLeaves) {
    relay.SetItemTemplate(DataTemplate::For<LargeViewCell>());
    relay.SetItemsSource(documents);
    ASSERT_EQ(relay.Count(), 2u);

    TapRowLayout(1);
    TapRowLayout(0);
    EXPECT_EQ(tapped, (std::vector<LargeViewCell*>{&CellAt(1), &CellAt(0)}));

    // A released cell is no longer heard.
    auto leaving = std::static_pointer_cast<LargeViewCell>(relay.CellAt(0));
    documents->RemoveAt(0);
    tapped.clear();
    leaving->TapGesture()->SendTapped(*leaving->RowLayout());
    EXPECT_TRUE(tapped.empty());
    TapRowLayout(0);
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(RelayTest, CellsOfOtherClassesAreNotWatched) {
    relay.SetItemTemplate(Template([] { return std::make_shared<ViewCell>(std::make_shared<Label>()); }));
    relay.SetItemsSource(documents);
    relay.CellAt(0)->SendTapped();
    EXPECT_TRUE(tapped.empty());
}

TEST(RelayWithoutHandlerTest, IgnoresCellTaps) {
    EventRelayView05 relay;
    relay.SetItemTemplate(DataTemplate::For<LargeViewCell>());
    relay.SetItemsSource(std::vector<std::shared_ptr<SupportingDocumentModel>>{
        std::make_shared<SupportingDocumentModel>()});
    auto& cell = static_cast<LargeViewCell&>(*relay.CellAt(0));
    int cellTaps = 0;
    cell.Tapped.Add([&](LargeViewCell&, const TappedEventArgs&) { ++cellTaps; });
    EXPECT_NO_THROW(cell.TapGesture()->SendTapped(*cell.RowLayout()));
    EXPECT_EQ(cellTaps, 1);
}

TEST(BindableEventViewTest, ViewsWithoutAListShareOne) {
    BindableEventView first;
    BindableEventView second;
    ASSERT_EQ(first.ItemsList(), second.ItemsList());
    first.ItemsList()->push_back(Value(std::string("shared")));
    EXPECT_EQ(second.ItemsList()->size(), 1u);

    auto own = std::make_shared<BindableEventView::ItemList>();
    second.SetItemsList(own);
    EXPECT_NE(first.ItemsList(), second.ItemsList());
    first.ItemsList()->clear();
}

TEST(BindableEventViewTest, RaiseValueReachesSubscribersWithTheViewAndTheValue) {
    BindableEventView view;
    EXPECT_NO_THROW(view.RaiseValue(Value(1)));

    std::vector<std::pair<BindableEventView*, Value>> raised;
    view.ValueRaised.Add([&](BindableEventView& sender, const ValueRaisedEventArgs& args) {
        raised.emplace_back(&sender, args.Value);
    });
    view.RaiseValue(Value(std::string("picked")));
    view.RaiseValue(Value());
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].first, &view);
    EXPECT_EQ(raised[0].second, Value(std::string("picked")));
    EXPECT_TRUE(raised[1].second.IsNull());
}

} // namespace
