/*
 * Builds a scrolling page of titled paragraphs, with a mail button and, where known, a version
 * line at the end. All elements are made in the constructor from a fixed table of text functions,
 * in the order they appear on screen. Later only the button acts, by starting WriteMailAsync.
 */
#include "shared/pages/InfoTextPage.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/StringFormat.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/IEmailComposerService.h"
#include "shared/data/facades/MailOrAlertHelper.h"
#include "shared/services/IBundleInfoService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

using InfoTextOf = std::string (*)();

// Holds functions rather than strings, so the table can be constexpr while the texts are still
// looked up in the current language when a page is made.
struct Section {
    InfoTextOf heading;
    InfoTextOf paragraph;
};

// The order here is the order on the page. A new row needs no other change in this file, as the
// constructor loops over the whole table.
constexpr Section Sections[] = {
    {&AppResources::InfoHeading01Text, &AppResources::InfoParagraph01Text},
    {&AppResources::InfoHeading02Text, &AppResources::InfoParagraph02Text},
    {&AppResources::InfoHeading03Text, &AppResources::InfoParagraph03Text},
    {&AppResources::InfoHeading04Text, &AppResources::InfoParagraph04Text},
    {&AppResources::InfoHeading05Text, &AppResources::InfoParagraph05Text},
    {&AppResources::InfoHeading06Text, &AppResources::InfoParagraph06Text},
    {&AppResources::InfoHeading07Text, &AppResources::InfoParagraph07Text},
    {&AppResources::InfoHeading08Text, &AppResources::InfoParagraph08Text},
    {&AppResources::InfoHeading09Text, &AppResources::InfoParagraph09Text},
    {&AppResources::InfoHeading10Text, &AppResources::InfoParagraph10Text},
    {&AppResources::InfoHeading11Text, &AppResources::InfoParagraph11Text},
    {&AppResources::InfoHeading12Text, &AppResources::InfoParagraph12Text},
    {&AppResources::InfoHeading13Text, &AppResources::InfoParagraph13Text},
    {&AppResources::InfoHeading14Text, &AppResources::InfoParagraph14Text},
    {&AppResources::InfoHeading15Text, &AppResources::InfoParagraph15Text},
};

// Copies the key into a string of its own, so the resource does not depend on the storage behind
// the view.
DynamicResource InfoTextStyle(std::string_view key) { return DynamicResource{std::string(key)}; }

} // namespace

// Headings and paragraphs are stored as plain strings at this point. A page that already exists
// therefore keeps its language after a switch; a new one has to be made to show the other.
InfoTextPage::InfoTextPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());

    auto column = Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                     {"Padding", "20,15,20,10"},
                                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                     {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                                    Make<Label>({{"Text", AppResources::InfoPageTitleText()},
                                                 {"FontSize", "Large"},
                                                 {"Style", InfoTextStyle(ThemeKeys::LabelStyle024)}},
                                                Id("InfoTitle")));
    // Each section adds two labels: with the title first, fifteen sections make 1 + 15 * 2 = 31
    // children before the button. Only the heading goes through ToDisplayText; the paragraph is
    // shown as it is.
    for (const auto& section : Sections) {
        column->Children().Add(Make<Label>({{"Text", ToDisplayText(section.heading())},
                                            {"FontSize", "Large"},
                                            {"Margin", "0,16,0,5"},
                                            {"Style", InfoTextStyle(ThemeKeys::LabelStyle025)}}));
        column->Children().Add(Make<Label>(
            {{"Text", section.paragraph()},
             {"FontSize", "Medium"},
             {"Style", InfoTextStyle(ThemeKeys::LabelStyle026)}}));
    }
    auto button = Make<Button>({{"Text", AppResources::InfoButtonText()},
                                {"WidthRequest", 120.0},
                                {"Margin", "0,10,0,16"},
                                {"HorizontalOptions", LayoutOptions::Center()},
                                {"Style", InfoTextStyle(ThemeRoles::Button)}},
                               Id("InfoButton"));
    // The handler must be attached before the next line, which moves the pointer into the column
    // and leaves nothing to call.
    button->Clicked.Add([this](Button&) { StartWork(WriteMailAsync(), "writing a mail"); });
    column->Children().Add(std::move(button));
    // The version goes with a letter about the program; none when the build gave none.
    const auto bundle = platform::core::DependencyService::TryGet<IBundleInfoService>();
    // A missing service and an empty version end the same way: the string is empty and no label is
    // added. Otherwise the version is put into the translated pattern by the current culture's
    // rules.
    if (const std::string version = bundle ? bundle->GetBundleValue() : std::string(); !version.empty())
        column->Children().Add(Make<Label>(
            {{"Text", platform::core::StringFormat::Format(platform::core::CultureInfo::CurrentCulture(),
                                                           AppResources::InfoVersionText(), version)},
             {"FontSize", "Small"},
             {"HorizontalOptions", LayoutOptions::Center()},
             {"Style", InfoTextStyle(ThemeKeys::LabelStyle026)}},
            Id("InfoVersion")));
    // The column is handed over here, so whatever belongs in it has to be added above. The scroll
    // view keeps the long text reachable on small screens.
    SetContent(Make<StackLayout>(
        {}, Make<ScrollView>({{"VerticalOptions", LayoutOptions::FillAndExpand()}}, std::move(column))));
}

// The composer is looked for at each click, not when the page is made, so the button is present
// even where no mail can be written. In that case the notice is shown and the coroutine ends
// before composing; otherwise the mail opens with recipient and subject filled in and an empty
// body.
platform::async::Task<> InfoTextPage::WriteMailAsync() {
    if (!platform::core::DependencyService::TryGet<IEmailComposerService>()) {
        auto notice = DialogHelper::ShowNoticeAsync(AppResources::MailUnavailableText());
        co_await notice;
        co_return;
    }
    auto composing = MailOrAlertHelper::ComposeMailOrAlertAsync({MailRecipient}, MailSubject, std::string());
    co_await composing;
}

} // namespace kelo
