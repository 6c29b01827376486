/*
 * Builds two small pages entirely in their constructors, without a view model. The first puts a
 * text in a scroll view and gives the toolbar one item, whose command pops the modal stack, so the
 * page has to be shown modally for that item to close it. The second holds a single centred label.
 */
#include "shared/pages/SmallCommandPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

SmallCommandPage::SmallCommandPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    closeToolbarItem_ = Make<ToolbarItem>({{"Text", AppResources::CloseText()}}, Id("CloseToolbarItem"));
    ToolbarItems().Add(closeToolbarItem_);
    SetContent(Make<ScrollView>(
        {{"VerticalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>({{"VerticalOptions", LayoutOptions::FillAndExpand()}, {"Padding", "16,16,20,10"}},
                          Make<Label>({{"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::FillAndExpand()},
                                       {"Style", DynamicResource{std::string(ThemeRoles::CaptionLabel)}}},
                                      Id("TextLabel"), Ref(textLabel_)))));
    SetFlowDirection(Device::FlowDirection());
    // The command captures the bare page pointer, so it may run only while the page is alive.
    closeToolbarItem_->SetCommand(std::make_shared<Command<>>([this] { return CloseAsync(); }));
    // Ref fills textLabel_ while the tree is built, so this line has to come after the SetContent
    // call above.
    textLabel_->SetText(AppResources::SettingsSheetText());
}

platform::async::Task<> SmallCommandPage::CloseAsync() { co_await Navigation().PopModalAsync(); }

LabelOnlyPage::LabelOnlyPage() {
    SetContent(Make<StackLayout>({}, Make<Label>({{"Text", std::string(Text)},
                                                  {"HorizontalOptions", LayoutOptions::Center()},
                                                  {"VerticalOptions", LayoutOptions::Center()}})));
}

} // namespace kelo
