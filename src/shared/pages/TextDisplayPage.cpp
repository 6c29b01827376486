/*
 * Builds a scrolling page around one text that is passed to the constructor, without a view model
 * or bindings. The tree is made first, which fills the label pointer, and the texts and the close
 * command are set on the finished controls.
 */
#include "shared/pages/TextDisplayPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Command.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

TextDisplayPage::TextDisplayPage(std::optional<std::string> text) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    closeToolbarItem_ = Make<ToolbarItem>({}, Id("CloseToolbarItem"));
    ToolbarItems().Add(closeToolbarItem_);
    SetContent(Make<ScrollView>(
        {{"VerticalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>({{"VerticalOptions", LayoutOptions::FillAndExpand()}, {"Padding", "16,16,20,10"}},
                          Make<Label>({{"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::Start()},
                                       {"Style", DynamicResource{std::string(ThemeRoles::CaptionLabel)}}},
                                      Id("DisplayTextLabel"), Ref(displayTextLabel_)))));

    SetFlowDirection(Device::FlowDirection());
    closeToolbarItem_->SetText(AppResources::DoneText());
    // The command holds the page by a bare pointer, so it may run only while the page exists.
    closeToolbarItem_->SetCommand(std::make_shared<Command<>>([this] { return CloseAsync(); }));
    // A missing text becomes an empty string, so the label is always given a value. The parameter
    // is moved from here and must not be read afterwards.
    displayTextLabel_->SetText(std::move(text).value_or(std::string()));
}

platform::async::Task<> TextDisplayPage::CloseAsync() { co_await Navigation().PopModalAsync(); }

} // namespace kelo
