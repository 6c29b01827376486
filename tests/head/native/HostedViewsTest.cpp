/*
 * Checks views built as nodes outside the normal page renderers: hosted page content, the document
 * panel, the vehicle picker and preview card, and a standalone page that links to the program.
 * Hosted content needs a render context, so those cases register a small renderer and draw a page
 * through a Screen. The others call the builders directly and read tags, styles and texts from the
 * result. For the picker, data runs from the view model's vehicle list to the rows, and a chosen
 * row runs back to the opener.
 */
#include "head/app/ThemeColorHelper.h"
#include "head/app/VehicleViews.h"
#include "head/native/SheetControllers.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "platform/web/render/Screen.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehicleSelectionViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<platform::forms::Label> HostedLabelWithText(std::string text) {
    auto label = std::make_shared<platform::forms::Label>();
    label->SetText(std::move(text));
    return label;
}

using platform::web::Node;

class NoHostedImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
};

// The hosts draw through a screen's render context, as a page renderer would.
class HostedViewsTest : public ::testing::Test {
protected:
    HostedViewsTest() : screen(app, images) {}

    // The screen is built from the two members above it, so they must stay declared first: members
    // are constructed in this order and destroyed in reverse, and the screen goes before what it
    // was given.
    platform::forms::Application app;
    NoHostedImages images;
    platform::web::Screen screen;
};

// A page kind whose renderer hosts the page's content as the hosts do.
class HostPage final : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(HostPage, platform::forms::ContentPage)
    bool WithGround = true;
};

class HostRenderer final : public platform::web::ElementRenderer {
public:
    Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override {
        // The cast is unchecked and holds because this renderer is registered for HostPage alone.
        auto& host = static_cast<HostPage&>(element);
        // With a ground the page's own content is hosted; without one it is the separate inner
        // page, and the label set on the host is not drawn.
        if (host.WithGround) return kelo::head::AddTaskViewController(*host.Content(), context);
        return kelo::head::AddTaskViewController2(*inner, context);
    }
    std::shared_ptr<platform::forms::ContentPage> inner = std::make_shared<platform::forms::ContentPage>();
};

TEST_F(HostedViewsTest, HostedContentSitsInsetOnItsGround) {
    // The registration has to come before the first Draw, which looks up the renderer for
    // HostPage.
    platform::web::RegisterRenderer<HostPage, HostRenderer>(screen.Renderers());
    struct Case {
        bool withGround;
        const char* cssClass;
        const char* style;
    };
    // Top 0, trailing 5, bottom 3, leading 20.
    const Case cases[] = {
        {true, "k-hosted-item", "padding:0 5px 3px 20px;background-color:rgba(45, 45, 57, 0.9);"},
        {false, "k-hosted-page", "padding:0 5px 3px 20px;"},
    };
    for (const Case& c : cases) {
        auto page = std::make_shared<HostPage>();
        page->WithGround = c.withGround;
        page->SetContent(HostedLabelWithText("Entry"));
        app.SetMainPage(page);
        const Node node = screen.Draw(*page);
        EXPECT_TRUE(node.HasClass(c.cssClass));
        EXPECT_EQ(*node.Find("style"), c.style);
        ASSERT_EQ(node.Children().size(), 1u);
        EXPECT_TRUE(node.Children()[0].Find("id")) << "the hosted view is drawn by its own renderer";
    }
}

TEST(DocumentPanelTest, ShowsTheSymbolByFlagAndThreeLines) {
    struct Case {
        kelo::head::DocumentPanelRecord document;
        const char* symbol;
        const char* detail;
    };
    const Case cases[] = {
        {{"Invoice", "Brakes and pads", std::string("2 pages"), true}, "document-flagged", "2 pages"},
        {{"Invoice", "Brakes and pads", std::nullopt, false}, "document-plain", ""},
    };
    for (const Case& c : cases) {
        const Node panel = kelo::head::DocumentViewController(c.document);
        EXPECT_EQ(*panel.Find("style"),
                  "width:400px;height:140px;color:" + kelo::head::ThemeColorHelper::PanelThemeColor().Css() + ";");
        EXPECT_EQ(*panel.FindBy("class", "k-symbol")->Find("data-symbol"), c.symbol);
        const Node* texts = panel.FindBy("class", "k-document-texts");
        // A document without a detail still has its third line, with empty text, so the number of
        // lines does not depend on the record.
        ASSERT_EQ(texts->Children().size(), 3u);
        EXPECT_EQ(texts->Children()[0].InnerText(), "Invoice");
        EXPECT_EQ(texts->Children()[1].InnerText(), "Brakes and pads");
        EXPECT_EQ(texts->Children()[2].InnerText(), c.detail);
    }
}

// Plays the screen that opened the picker: a chosen vehicle arrives through SetSelectedVehicle,
// and the test reads it back from selected.
class FakeOpener final : public kelo::IVehicleSelectionHost {
public:
    const std::shared_ptr<kelo::VehicleModel>& SelectedVehicle() const override { return selected; }
    void SetSelectedVehicle(std::shared_ptr<kelo::VehicleModel> vehicle) override { selected = std::move(vehicle); }
    std::shared_ptr<kelo::VehicleModel> selected;
};

std::shared_ptr<kelo::VehicleModel> VehicleNamed(std::string name) {
    auto vehicle = std::make_shared<kelo::VehicleModel>();
    vehicle->SetName(std::move(name));
    return vehicle;
}

TEST(VehiclePickerModelTest, RowsTitlesAndSizesFollowTheVehicleList) {
    platform::forms::ContentPage host;
    auto opener = std::make_shared<FakeOpener>();
    auto viewModel = std::make_shared<kelo::VehicleSelectionViewModel>(host.Navigation(), nullptr, opener);
    kelo::head::VehiclePickerModel picker(viewModel);
    EXPECT_EQ(picker.NumberOfComponents(), 1);
    EXPECT_EQ(picker.NumberOfRows(0), 0);

    viewModel->Vehicles()->Add(VehicleNamed("Van"));
    viewModel->Vehicles()->Add(VehicleNamed("Estate"));
    // The picker was made while the list was empty and now reports two rows, so it reads the view
    // model's list on each call and keeps no count of its own.
    EXPECT_EQ(picker.NumberOfRows(0), 2);
    // The row count ignores the component.
    EXPECT_EQ(picker.NumberOfRows(3), 2);
    EXPECT_EQ(picker.TitleForRow(1, 0), "Estate");
    // Components other than the first show the row's number as text, without looking at the list,
    // so row 7 works with only two vehicles.
    EXPECT_EQ(picker.TitleForRow(7, 1), "7");
    // The attributed title gives the vehicle's name even for component 2, unlike TitleForRow.
    EXPECT_EQ(picker.AttributedTitleForRow(0, 2).Text, "Van");
    EXPECT_EQ(picker.WidthForComponent(0), 240);
    EXPECT_EQ(picker.WidthForComponent(2), 40);
    EXPECT_EQ(picker.RowHeight(0), 40);

    const Node select = picker.Render(1);
    ASSERT_EQ(select.Tag(), "select");
    ASSERT_EQ(select.Children().size(), 2u);
    // An option's value is its row index, which is also what DidSelectRow takes.
    EXPECT_EQ(*select.Children()[1].Find("value"), "1");
    EXPECT_TRUE(select.Children()[1].Find("selected"));

    picker.DidSelectRow(1);
    EXPECT_EQ(opener->selected, (*viewModel->Vehicles())[1]);
    // Row 5 is past the two vehicles, so the call must leave the earlier choice, "Estate", in
    // place.
    picker.DidSelectRow(5);  // a stale row
    EXPECT_EQ(opener->selected, (*viewModel->Vehicles())[1]);
}

TEST(VehiclePreviewTest, ShowsTheVehiclesTextsOnACappedCard) {
    auto vehicle = VehicleNamed("Van");
    vehicle->SetText1(std::string("AB-123"));
    const Node card = kelo::head::VehicleViewController(vehicle).ViewDidLoad();
    // The CSS min keeps the card at 400px but never wider than the browser window.
    EXPECT_EQ(*card.Find("style"), "width:min(400px, 100vw);height:300px;color:" +
                                       kelo::head::ThemeColorHelper::PanelThemeColor().Css() + ";");
    EXPECT_EQ(card.InnerText(), "VanAB-123");
    // InnerText gives the text as it was passed in; the angle brackets are content here and not a
    // tag.
    EXPECT_EQ(kelo::head::PhotoDetailView2("Front <left>").InnerText(), "Front <left>");
}

TEST(TodayPageTest, IsALocalPageThatOpensTheProgram) {
    // The address holds double quotes on purpose: written as they are, they would end the href
    // attribute early, so the page must contain &quot; in their place.
    const std::string page = kelo::head::TodaysExtensionPage("/s/0123/nav.css?a=\"b\"");
    EXPECT_NE(page.find("href=\"/s/0123/nav.css?a=&quot;b&quot;\""), std::string::npos);
    EXPECT_NE(page.find("<a href=\"/\">"), std::string::npos);
    // This looks for the bare letters, so even an http-equiv attribute would fail it, not only a
    // remote address.
    EXPECT_EQ(page.find("http"), std::string::npos) << "no remote content";
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

} // namespace
