/*
 * Shows a carousel whose slides come from an observable collection and whose position is bound to
 * a view model's Index. The tests move the position from either side, or change the collection,
 * and then read the caption the driver finds to see which slide is current.
 */
#include "FormsTestSupport.h"
#include "KitsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace platform::forms;
using formstest::Chooser;
using platform::core::ObservableCollection;

// One slide: its caption, bound to the item.
class Slide : public Label {
public:
    Slide() {
        SetAutomationId("caption");
        // The items are strings, so "." takes the whole item as the caption.
        SetBinding(TextProperty, ".");
    }
};

// Slides that follow a collection, with the position kept in a view model.
class CarouselViewTest : public formstest::FormsTest {
protected:
    CarouselViewTest() {
        model->SetIndex(0);
        carousel->SetAutomationId("slides");
        carousel->SetItemTemplate(DataTemplate::For<Slide>());
        carousel->SetItemsSource(Value(slides));
        carousel->SetBinding(CarouselView::PositionProperty, "Index");
        auto page = std::make_shared<ContentPage>();
        page->SetContent(carousel);
        page->SetBindingContext(model);
        app->SetMainPage(page);
    }

    // Slides share the id "caption", so this works only because the search reaches the current
    // slide and no other.
    std::string Caption() const { return driver.Find<Label>("caption").Text(); }

    std::shared_ptr<Chooser> model = std::make_shared<Chooser>();
    std::shared_ptr<ObservableCollection<std::string>> slides =
        std::make_shared<ObservableCollection<std::string>>(std::initializer_list<std::string>{"Welcome", "Sync", "Done"});
    std::shared_ptr<CarouselView> carousel = std::make_shared<CarouselView>();
    TestDriver driver{*app};
};

TEST_F(CarouselViewTest, APersonSeesTheItemAtThePositionTheModelShares) {
    EXPECT_EQ(Caption(), "Welcome");
    driver.SetCarouselPosition("slides", 2);
    EXPECT_EQ(model->Index(), 2);
    EXPECT_EQ(Caption(), "Done");
    model->SetIndex(1);
    EXPECT_EQ(Caption(), "Sync");
    // Three slides give positions 0 to 2, so 3 is refused.
    EXPECT_THROW(driver.SetCarouselPosition("slides", 3), platform::core::InvalidOperationException);
}

TEST_F(CarouselViewTest, ViewsFollowTheItemsAndAPositionPastTheEndMovesToTheLast) {
    slides->Add("Extra");
    ASSERT_EQ(carousel->ItemViews().Count(), 4u);
    driver.SetCarouselPosition("slides", 3);
    // Position 3 loses its item twice: the last slide becomes 2, then 1, and the bound Index
    // follows down to 1.
    slides->RemoveAt(3);
    slides->RemoveAt(2);
    EXPECT_EQ(model->Index(), 1);
    EXPECT_EQ(Caption(), "Sync");

    // Emptied and filled again: the position waits for the items.
    slides->Clear();
    EXPECT_EQ(carousel->CurrentView(), nullptr);
    slides->Add("Again");
    slides->Add("More");
    // Clearing did not reset the position. With "Again" at 0 and "More" at 1, the kept 1 points at
    // a slide once more.
    EXPECT_EQ(model->Index(), 1);
    EXPECT_EQ(Caption(), "More");
}

TEST_F(CarouselViewTest, ATemplateMustMakeAView) {
    // A page is an element but not a view, and it is refused when the template is set.
    EXPECT_THROW(carousel->SetItemTemplate(std::make_shared<DataTemplate>([] { return std::make_shared<ContentPage>(); })),
                 platform::core::InvalidOperationException);
}

} // namespace
