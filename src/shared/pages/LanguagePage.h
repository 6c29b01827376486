#pragma once

#include "platform/core/ObservableCollection.h"
#include "platform/forms/Page.h"

#include <memory>
#include <string>

namespace platform::forms {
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
// the picker becomes the culture of the texts at once and holds until the
// program ends; nothing is stored. The page is shown as a sheet, which its
// toolbar item closes; once it is gone after a change, the main page is
// built again so that the pages behind it speak the new language too.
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

    LanguagePage();

    const std::shared_ptr<OptionCollection>& Options() const noexcept { return options_; }
    const std::shared_ptr<platform::forms::Label>& PreviewLabel() const noexcept { return previewLabel_; }
    const std::shared_ptr<platform::forms::Picker>& LanguagePicker() const noexcept { return languagePicker_; }

protected:
    void OnDisappearing() override;

private:
    void OnLanguageSelected();

    bool languageChanged_ = false;
    std::shared_ptr<OptionCollection> options_;
    std::shared_ptr<platform::forms::Label> previewLabel_;
    std::shared_ptr<platform::forms::Picker> languagePicker_;
};

} // namespace kelo
