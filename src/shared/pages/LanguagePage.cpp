#include "shared/pages/LanguagePage.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ILocalizeService.h"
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
        Make<Label>({{"Text", Translated("LanguageIntroText")}, {"LineBreakMode", LineBreakMode::WordWrap}},
                    Ref(introLabel_)),
        Make<Label>({{"Margin", "0,60,0,0"}, {"Text", std::string(PreviewText)}, {"LineBreakMode", LineBreakMode::WordWrap}},
                    Id("PreviewLabel"), Ref(previewLabel_)),
        Make<Picker>({}, Id("LanguagePicker"), Ref(languagePicker_),
                     [](Picker& picker) { picker.SetItemDisplayBinding(Bind("DisplayName")); })));

    options_ = std::make_shared<OptionCollection>();
    for (const auto& language : Languages)
        options_->Add(std::make_shared<LanguageOption>(language.displayName, language.cultureCode));
    languagePicker_->SetItemsSource(Value(options_));
    // The language the texts speak now is shown as chosen; selected before
    // the handler listens, so that showing the page changes nothing.
    languagePicker_->SetSelectedIndex(ShownLanguageIndex());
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
        const CultureInfo chosen = *AppResources::Culture();
        // Numbers, dates and the texts of the markup follow the language too.
        if (const auto localize = platform::core::DependencyService::TryGet<ILocalizeService>())
            localize->ApplyCulture(chosen);
        languageChanged_ = true;
        // The owner chose it here, on purpose: it outlasts the program. The
        // web head has no device setting that the owner could change instead.
        if (auto* app = Application::Current()) app->Properties().Set(std::string(ChosenCulturePropertyKey), chosen.Name());
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Language page: the language was not kept: ") + error.what());
    }
    // In the culture of the texts just chosen, as the sample is.
    introLabel_->SetText(AppResources::LanguageIntroText());
    previewLabel_->SetText(AppResources::ConfirmButtonText());
}

int LanguagePage::ShownLanguageIndex() const {
    const std::string tag = AppResources::LanguageTag();
    const std::string_view language = std::string_view(tag).substr(0, tag.find('-'));
    for (std::size_t index = 0; index < options_->Count(); ++index)
        if ((*options_)[index]->CultureCode() == language) return static_cast<int>(index);
    return -1;
}

std::optional<CultureInfo> LanguagePage::ChosenCulture(Application& app) {
    const auto stored = app.Properties().TryGetValue(ChosenCulturePropertyKey);
    const std::string* name = stored ? stored->TryGet<std::string>() : nullptr;
    if (!name) return std::nullopt;
    try {
        return CultureInfo::GetCultureInfo(*name);
    } catch (const std::exception& error) {
        // A name this build does not know: the device's language holds.
        platform::core::Log::Warning(std::string("Language page: the kept language is unknown: ") + error.what());
        return std::nullopt;
    }
}

void LanguagePage::OnDisappearing() {
    if (!languageChanged_) return;
    languageChanged_ = false;
    // In the same turn as the sheet's going: a render in between would show
    // the old main page, and a tap on it would name elements that the
    // rebuild then takes away.
    if (auto* app = Application::Current()) MainTabbedPage::RebuildShown(*app);
}

} // namespace kelo
