#include "shared/pages/LanguagePage.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/MainTabbedPage.h"
#include "shared/ui/TranslateExtension.h"
#include "shared/viewmodels/StartWork.h"

#include <exception>
#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;
using platform::core::CultureInfo;

namespace {

struct LanguageEntry {
    const char* displayName;
    const char* cultureCode;
};

constexpr LanguageEntry Languages[] = {
    {"English", "en"},    {"Deutsch", "de"},  {"Français", "fr"},   {"Español", "es"},  {"Português", "pt"},
    {"Dansk", "da"},      {"Italiano", "it"}, {"Nederlands", "nl"}, {"Svenska", "sv"},  {"Polski", "pl"},
};

std::string Translated(std::string key) {
    TranslateExtension translate;
    translate.SetText(std::move(key));
    return translate.ProvideValue();
}

} // namespace

const platform::forms::MemberTable<LanguageOption>& LanguageOption::BindableMembers() {
    static const auto members = platform::forms::MemberTable<LanguageOption>()
                                    .ReadOnly("DisplayName", &LanguageOption::DisplayName)
                                    .ReadOnly("CultureCode", &LanguageOption::CultureCode);
    return members;
}

LanguagePage::LanguagePage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<StackLayout>(
        {{"Padding", "20"}},
        Make<Label>({{"Text", Translated("LanguageIntroText")}, {"LineBreakMode", LineBreakMode::WordWrap}}),
        Make<Label>({{"Margin", "0,60,0,0"}, {"Text", std::string(PreviewText)}, {"LineBreakMode", LineBreakMode::WordWrap}},
                    Id("PreviewLabel"), Ref(previewLabel_)),
        Make<Picker>({}, Id("LanguagePicker"), Ref(languagePicker_),
                     [](Picker& picker) { picker.SetItemDisplayBinding(Bind("DisplayName")); })));

    options_ = std::make_shared<OptionCollection>();
    for (const auto& language : Languages)
        options_->Add(std::make_shared<LanguageOption>(language.displayName, language.cultureCode));
    languagePicker_->SetItemsSource(Value(options_));
    languagePicker_->SelectedIndexChanged.Add([this](Picker&) { OnLanguageSelected(); });

    // Shown as a sheet, the page must always be closable.
    auto close = std::make_shared<ToolbarItem>(AppResources::DoneText(), "", [this] {
        StartWork(Navigation().PopModalAsync(), "closing the language page");
    });
    close->SetAutomationId("CloseToolbarItem");
    ToolbarItems().Add(std::move(close));
    SetTitle(AppResources::LanguageText());
}

void LanguagePage::OnLanguageSelected() {
    // Whatever fails here (no option at the index, a culture nobody knows)
    // keeps the culture chosen before; the sample is refreshed all the same.
    try {
        const auto index = languagePicker_->SelectedIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= options_->Count())
            throw platform::core::ArgumentOutOfRangeException("SelectedIndex");
        const std::string& code = (*options_)[static_cast<std::size_t>(index)]->CultureCode();
        AppResources::SetCulture(CultureInfo::GetCultureInfo(code));
        if (code == CodeWithReplacementA) AppResources::SetCulture(CultureInfo::GetCultureInfo(ReplacementCodeA));
        else if (code == CodeWithReplacementB) AppResources::SetCulture(CultureInfo::GetCultureInfo(ReplacementCodeB));
        languageChanged_ = true;
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Language page: the language was not changed: ") + error.what());
    }
    previewLabel_->SetText(AppResources::ConfirmButtonText());
}

void LanguagePage::OnDisappearing() {
    if (!languageChanged_) return;
    languageChanged_ = false;
    // After the sheet's own going, never inside it: the rebuilt page replaces
    // the page the sheet was shown on.
    platform::forms::Device::BeginInvokeOnMainThread([] {
        if (auto* app = platform::forms::Application::Current()) MainTabbedPage::RebuildShown(*app);
    });
}

} // namespace kelo
