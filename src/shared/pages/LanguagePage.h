#pragma once

#include "platform/core/CultureInfo.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Page.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::forms {
class Application;
class Label;
class Picker;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

// One language of the language page: its name as shown and the culture
// name of its texts.
class LanguageOption {
public:
    LanguageOption(std::string displayName, std::string cultureCode)
        : displayName_(std::move(displayName)), cultureCode_(std::move(cultureCode)) {}

    const std::string& DisplayName() const noexcept { return displayName_; }
    const std::string& CultureCode() const noexcept { return cultureCode_; }

    static const platform::forms::MemberTable<LanguageOption>& BindableMembers();

private:
    std::string displayName_;
    std::string cultureCode_;
};

// Switches the language of the texts while the program runs: a choice in
// the picker becomes the culture of the texts, numbers and dates at once
// and is kept in the application's properties for the next start. The page
// is shown as a sheet, which its toolbar item closes; once it is gone after
// a change, the main page is built again so that the pages behind it speak
// the new language too.
class LanguagePage : public platform::forms::ContentPage {
public:
    using OptionCollection = platform::core::ObservableCollection<std::shared_ptr<LanguageOption>>;

    // The text of the sample before the first choice; the same in every language.
    static constexpr const char* PreviewText = "Aa Bb Cc";
    // Two options stand for a regional form of their language.
    static constexpr const char* CodeWithReplacementA = "pt";
    static constexpr const char* ReplacementCodeA = "pt-PT";
    static constexpr const char* CodeWithReplacementB = "da";
    static constexpr const char* ReplacementCodeB = "da-DK";
    // The application property that keeps the chosen culture's name.
    static constexpr std::string_view ChosenCulturePropertyKey = "ChosenCulture";

    // The culture last chosen on this page, kept in the application's
    // properties; nothing when none was chosen or its name is unknown.
    static std::optional<platform::core::CultureInfo> ChosenCulture(platform::forms::Application& app);

    LanguagePage();

    const std::shared_ptr<OptionCollection>& Options() const noexcept { return options_; }
    const std::shared_ptr<platform::forms::Label>& PreviewLabel() const noexcept { return previewLabel_; }
    const std::shared_ptr<platform::forms::Picker>& LanguagePicker() const noexcept { return languagePicker_; }

protected:
    void OnDisappearing() override;

private:
    void OnLanguageSelected();
    // The option of the language the texts are shown in; -1 for none.
    int ShownLanguageIndex() const;

    bool languageChanged_ = false;
    std::shared_ptr<OptionCollection> options_;
    std::shared_ptr<platform::forms::Label> introLabel_;
    std::shared_ptr<platform::forms::Label> previewLabel_;
    std::shared_ptr<platform::forms::Picker> languagePicker_;
};

} // namespace kelo
