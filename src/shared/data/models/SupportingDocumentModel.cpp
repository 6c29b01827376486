#include "shared/data/models/SupportingDocumentModel.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

void SupportingDocumentModel::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage03(), "Name");
    Validate(ModelValidators::RequiredText, Detail6_, AppResources::RuleMessage04(), "Detail6");
    ValidatableModelBase::Validate();
}

void SupportingDocumentModel::Reset() { SetName(std::string()); }

KELO_DEFINE_MEMBERS(SupportingDocumentModel, KELO_SUPPORTING_DOCUMENT_MODEL_PROPERTIES)

} // namespace kelo
