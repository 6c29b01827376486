#include "shared/data/models/RecordT03Model.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

RecordT03Model::RecordT03Model() { EnsureErrorLists({"Name", "Detail1", "Detail2"}); }

void RecordT03Model::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage03(), "Name");
    Validate(ModelValidators::RequiredText, Detail1_, AppResources::RuleMessage05(), "Detail1");
    ValidatableModelBase::Validate();
}

void RecordT03Model::Reset() {
    SetName(std::nullopt);
    SetDetail1(std::nullopt);
    SetDetail2(std::string());
}

KELO_DEFINE_MEMBERS(RecordT03Model, KELO_RECORD_T03_MODEL_PROPERTIES)

} // namespace kelo
