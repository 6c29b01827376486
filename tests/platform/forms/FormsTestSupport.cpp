/*
 * Defines the shared parts of the forms tests: the bindable properties of the sample elements, the
 * table through which bindings reach Person by name, and the capture of log entries. It also
 * registers a global test environment during static initialisation, so the strict binding rule is
 * in place before the tests run.
 */
#include "FormsTestSupport.h"

#include "platform/forms/Colors.h"
#include "platform/forms/testing/StrictBindings.h"

namespace formstest {

// A misspelt binding path fails the test that meets it.
[[maybe_unused]] auto* const strictBindings = ::testing::AddGlobalTestEnvironment(new platform::forms::StrictBindings);

using platform::forms::BindableProperty;
using platform::forms::BindingMode;
using platform::forms::Colors;
using platform::forms::Thickness;

const BindableProperty Swatch::TextProperty = BindableProperty::Create<std::string, Swatch>("Text", std::string());
const BindableProperty Swatch::TextColorProperty = BindableProperty::Create<Color, Swatch>("TextColor", Colors::Default);
const BindableProperty Swatch::SizeProperty = BindableProperty::Create<double, Swatch>("Size", 10.0);
const BindableProperty Swatch::CountProperty = BindableProperty::Create<int, Swatch>("Count", 0);
const BindableProperty Swatch::IsOnProperty = BindableProperty::Create<bool, Swatch>("IsOn", false);
const BindableProperty Swatch::PaddingProperty = BindableProperty::Create<Thickness, Swatch>("Padding", Thickness());
// The mode is given here so that a binding that names none also writes back to its source.
const BindableProperty Swatch::InputProperty =
    BindableProperty::Create<std::string, Swatch>("Input", std::string(), BindingMode::TwoWay);

const BindableProperty Panel::BorderColorProperty = BindableProperty::Create<Color, Panel>("BorderColor", Colors::Default);

const platform::forms::MemberTable<Person>& Person::BindableMembers() {
    // Built on the first call and then kept, so it does not depend on the order in which static
    // objects are initialised. The names must equal those the setters raise, or a binding to "Age"
    // would miss its change.
    static const auto members = platform::forms::MemberTable<Person>()
                                    .Property("Name", &Person::Name, &Person::SetName)
                                    .Property("Age", &Person::Age, &Person::SetAge)
                                    .Property("Active", &Person::Active, &Person::SetActive)
                                    .Property("Partner", &Person::Partner, &Person::SetPartner);
    return members;
}

LogCapture::LogCapture()
    : previous_(platform::core::Log::SetSink(
          [this](platform::core::LogLevel level, std::string_view text) { Entries.emplace_back(level, text); })) {}

LogCapture::~LogCapture() {
    // The earlier sink returns before Entries is destroyed. Nested captures must end in reverse
    // order, or an ended one would be installed again.
    platform::core::Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(platform::core::LogLevel level, std::string_view text) const {
    // The level must be equal, not just as severe, while the text may stand anywhere in the entry.
    // An empty text matches any entry of that level.
    for (const auto& [entryLevel, entry] : Entries)
        if (entryLevel == level && entry.find(text) != std::string::npos) return true;
    return false;
}

} // namespace formstest
