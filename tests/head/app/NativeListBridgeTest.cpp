/*
 * Checks how a shared list comes to know the table drawn for it on the page. One test registers
 * the bridge's renderers, renders a page through the screen and then finds on the list a table
 * with the id of its drawn element. The other calls OnElementChanged by hand and reads the outcome
 * back with NativeTable. Registration has to come before the first render, which is when the table
 * is handed over.
 */
#include "head/app/NativeListBridge.h"

#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Page.h"
#include "platform/web/render/Screen.h"
#include "shared/ui/ControlVariants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using kelo::ForceTouchListView;
using kelo::head::NativeListBridge;
using kelo::head::NativeTableView;

class NoImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
};

TEST(NativeListBridgeTest, TheFirstRenderHandsTheListItsDrawnTable) {
    platform::forms::Application app;
    NoImages images;
    platform::web::Screen screen(app, images);
    NativeListBridge::Register(screen.Renderers());
    auto list = std::make_shared<ForceTouchListView>();
    auto page = std::make_shared<platform::forms::ContentPage>();
    page->SetContent(list);
    app.SetMainPage(page);
    EXPECT_FALSE(NativeListBridge::NativeTable(*list));

    std::string html;
    for (const auto& region : screen.RenderRegions()) html += region.Html;

    const auto table = NativeListBridge::NativeTable(*list);
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->Id.empty());
    EXPECT_EQ(table->Id, platform::web::Screen::ElementId(*list));
    // Drawn as the stock list draws it.
    EXPECT_NE(html.find("<ul"), std::string::npos) << html;
}

TEST(NativeListBridgeTest, OnlyATableOnTheSharedListIsKept) {
    ForceTouchListView list;
    NativeListBridge::OnElementChanged(nullptr, NativeTableView{"e1"});
    NativeListBridge::OnElementChanged(&list, std::nullopt);
    EXPECT_FALSE(NativeListBridge::NativeTable(list));

    // A value of another type in the field reads as no table, and a real table then replaces it.
    list.NativeControl = 42;
    EXPECT_FALSE(NativeListBridge::NativeTable(list));
    NativeListBridge::OnElementChanged(&list, NativeTableView{"e7"});
    EXPECT_EQ(NativeListBridge::NativeTable(list)->Id, "e7");

    // A plain list has no place for the table, so handing it one throws and nothing is kept.
    platform::forms::ListView other;
    EXPECT_THROW(NativeListBridge::OnElementChanged(&other, NativeTableView{"e8"}),
                 platform::core::InvalidCastException);
    EXPECT_FALSE(NativeListBridge::NativeTable(other));
}

} // namespace
