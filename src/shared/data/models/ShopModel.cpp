#include "shared/data/models/ShopModel.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

ShopModel::ShopModel() {
    EnsureErrorLists({"Name", "Detail4", "Detail3", "Text1", "Text2", "Text3", "Text4", "Detail1", "Text5", "Detail2"});
}

void ShopModel::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage03(), "Name");
    Validate(ModelValidators::RequiredText, Detail1_, AppResources::RuleMessage05(), "Detail1");
    Validate(ModelValidators::RequiredText, Detail3_, AppResources::RuleMessage09(), "Detail3");
    Validate(ModelValidators::RequiredText, Text1_, AppResources::RuleMessage15(), "Text1");
    Validate(ModelValidators::RequiredText, Text2_, AppResources::RuleMessage16(), "Text2");
    Validate(ModelValidators::RequiredText, Text4_, AppResources::RuleMessage17(), "Text4");
    ValidatableModelBase::Validate();
}

void ShopModel::Reset() {
    SetName(std::nullopt);
    SetDetail4(std::nullopt);
    SetDetail3(std::nullopt);
    SetText1(std::nullopt);
    SetText2(std::nullopt);
    SetText3(std::nullopt);
    SetDetail1(std::nullopt);
    SetText5(std::nullopt);
    // Detail2 is a model-only text of the editor; like RecordT03's it resets to
    // the empty text rather than null.
    SetDetail2(std::string());
    SetFlag1(false);
}

KELO_DEFINE_MEMBERS(ShopModel, KELO_SHOP_MODEL_PROPERTIES)

} // namespace kelo
