#include "shared/data/models/RecordT04Model.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

RecordT04Model::RecordT04Model() {
    EnsureErrorLists({"Name", "Detail8", "Detail1", "Detail9", "Detail4", "Detail3", "Detail2"});
}

void RecordT04Model::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage03(), "Name");
    Validate(ModelValidators::RequiredText, Detail1_, AppResources::RuleMessage05(), "Detail1");
    Validate(ModelValidators::RequiredText, Detail8_, AppResources::RuleMessage08(), "Detail8");
    Validate(ModelValidators::RequiredText, Detail3_, AppResources::RuleMessage09(), "Detail3");
    ValidatableModelBase::Validate();
}

void RecordT04Model::Reset() {
    SetName(std::nullopt);
    SetDetail1(std::nullopt);
    SetDetail4(std::nullopt);
    SetDetail3(std::nullopt);
    SetDetail2(std::nullopt);
    SetDetail8(std::nullopt);
}

KELO_DEFINE_MEMBERS(RecordT04Model, KELO_RECORD_T04_MODEL_PROPERTIES)

} // namespace kelo
