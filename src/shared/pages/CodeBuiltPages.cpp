/*
 * Builds two read-only text pages on one shared layout, a bold title over a plain body inside a
 * scroll view. Each constructor sets the page's own style first and then hands finished strings to
 * TitleAndText. The texts are copied into the labels and not bound, while the styles are dynamic
 * resources looked up by theme key.
 */
#include "shared/pages/CodeBuiltPages.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/models/RecordT01Model.h"

#include <string>
#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// A title over a longer text in a scrolling column; the padding's sides
// differ between the pages.
std::shared_ptr<View> TitleAndText(std::string title, std::string text, std::string_view titleStyle,
                                   std::string_view padding) {
    // One lambda makes both labels, so they can differ only in text, font attributes, style key
    // and id.
    auto label = [](std::string content, FontAttributes attributes, std::string_view style, std::string id) {
        return Make<Label>({{"HorizontalTextAlignment", TextAlignment::Start},
                            {"FontSize", "Medium"},
                            {"FontAttributes", attributes},
                            {"Text", std::move(content)},
                            {"Style", DynamicResource{std::string(style)}}},
                           Id(std::move(id)));
    };
    // The padding reads left, top, right, bottom: "30,15,30,10" keeps 30 on both sides, 15 above
    // and 10 below. It lies on the inner stack, so it scrolls along with the text.
    return Make<StackLayout>(
        {}, Make<ScrollView>({{"VerticalOptions", LayoutOptions::FillAndExpand()}},
                             Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                                {"Padding", std::string(padding)},
                                                {"VerticalOptions", LayoutOptions::FillAndExpand()},
                                                {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                               label(std::move(title), FontAttributes::Bold, titleStyle, "TitleLabel"),
                                               label(std::move(text), FontAttributes::None, ThemeRoles::TextBody,
                                                     "BodyLabel"))));
}

} // namespace

// The record is only read during construction and no reference to it is kept, so it need not
// outlive this call.
CodeBuiltPageU::CodeBuiltPageU(const RecordT01Model& record) {
    // The page style goes on the page itself, where a page style applies.
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // Both fields are optional. A missing one becomes an empty string, which leaves its label
    // blank while the page is still built.
    SetContent(TitleAndText(record.Detail5().value_or(std::string()), record.Text1().value_or(std::string()),
                            ThemeRoles::TextTitle, "30,15,30,10"));
}

// This page takes no record: both texts come from the application resources at construction, so a
// page that is already built keeps the wording it started with.
CodeBuiltPageAC::CodeBuiltPageAC() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    SetContent(TitleAndText(AppResources::HelpText(), AppResources::TipsBodyText(),
                            ThemeRoles::TextTitleB, "20,15,20,10"));
}

} // namespace kelo
