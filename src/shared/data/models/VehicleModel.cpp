#include "shared/data/models/VehicleModel.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

#include <string_view>

namespace kelo {

VehicleModel::VehicleModel() {
    EnsureErrorLists({"Name", "Text1", "Detail9", "Number1", "Number2", "Text2", "Text7", "Text8", "Detail2"});
    // A new vehicle is in service from today unless the owner says otherwise:
    // the minimum date would be stored and shown as the year 1.
    SetDate1(platform::core::Clock::Now());
}

void VehicleModel::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage03(), "Name");
    Validate(ModelValidators::RequiredText, Text1_, AppResources::RuleMessage19(), "Text1");
    Validate(ModelValidators::RequiredText, Detail9_, AppResources::RuleMessage20(), "Detail9");
    Validate(ModelValidators::PositiveCount, Number1_, AppResources::RuleMessage21(), "Number1");
    ValidatableModelBase::Validate();
}

void VehicleModel::Reset() {
    SetName(std::nullopt);
    SetText1(std::nullopt);
    SetDetail9(std::nullopt);
    SetText6(std::nullopt);
    SetNumber1(std::nullopt);
    SetNumber2(std::nullopt);
    SetText2(std::nullopt);
    SetText3(std::nullopt);
    SetText5(std::nullopt);
    SetText4(std::nullopt);
    SetText7(std::nullopt);
    SetText8(std::nullopt);
    // Detail2 is a model-only text of the editor; like RecordT03's it resets to
    // the empty text rather than null.
    SetDetail2(std::string());
    SetFlag1(false);
}

namespace {

void Append(std::string& text, const std::optional<std::string>& part, std::string_view separator) {
    if (!part || part->empty()) return;
    if (!text.empty()) text += separator;
    text += *part;
}

} // namespace

std::string VehicleModel::DisplayTitle(const std::optional<std::string>& make, const std::optional<std::string>& model,
                                       int year) {
    std::string title;
    Append(title, make, " ");
    Append(title, model, " ");
    if (year > 0) Append(title, std::to_string(year), " ");
    return title;
}

std::string VehicleModel::DisplayDetails(const std::optional<std::string>& make,
                                         const std::optional<std::string>& model, int year,
                                         const std::optional<std::string>& notes,
                                         const std::optional<std::string>& plate,
                                         const std::optional<std::string>& colour,
                                         const std::optional<std::string>& identification) {
    std::string details = DisplayTitle(make, model, year);
    for (const auto* part : {&plate, &colour, &identification, &notes}) Append(details, *part, " · ");
    return details;
}

KELO_DEFINE_MEMBERS(VehicleModel, KELO_VEHICLE_MODEL_PROPERTIES)

} // namespace kelo
