/*
 * Adapts the shared editor base to shops: it supplies the titles, a starting country for new shops
 * and the two writes. Both writes send the facade a fresh row from ToRecord and differ in whether
 * the key goes along. The message getters and ToRecord rely on the same mapping of form fields to
 * the model's numbered properties, so the two must change together.
 */
#include "shared/viewmodels/ShopEditViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/services/ICountryService.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

// The model is copied to the base, not moved, because the body still compares it with the one the
// base holds.
ShopEditViewModel::ShopEditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IShopFacade> facade,
                                     std::uint8_t editorMode, std::shared_ptr<ShopModel> model)
    : EditorViewModel(navigation, editorMode, model, EditorPresentation::Stack, AppResources::ShopAddTitleText(),
                      AppResources::ShopEditTitleText()),
      facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    // A shop handed in for editing keeps its own country.
    if (Model() == model) return;
    // Reached only when the base holds a model other than the argument. The country is a mere
    // convenience, so an exception here is logged and the form still opens.
    try {
        if (const auto country = platform::core::DependencyService::TryGet<ICountryService>())
            Model()->SetText4(country->GetCurrentCountry());
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("The default country could not be read: ") + error.what());
    }
}

// Each string names the model property behind a field: the street is Detail3, the city Text1, the
// region Text2, the country Text4 and the phone Detail1. The compiler does not check these names.
std::string ShopEditViewModel::NameMessage() const { return FieldMessage("Name"); }
std::string ShopEditViewModel::StreetMessage() const { return FieldMessage("Detail3"); }
std::string ShopEditViewModel::CityMessage() const { return FieldMessage("Text1"); }
std::string ShopEditViewModel::RegionMessage() const { return FieldMessage("Text2"); }
std::string ShopEditViewModel::CountryMessage() const { return FieldMessage("Text4"); }
std::string ShopEditViewModel::PhoneMessage() const { return FieldMessage("Detail1"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(ShopEditViewModel, EditorViewModel, KELO_SHOP_EDIT_MEMBERS)

std::shared_ptr<Shop> ShopEditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    auto record = std::make_shared<Shop>();
    // For an add, the key and flag keep the defaults of a new Shop, whatever the model holds.
    if (update) {
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
    }
    // Trimming affects only the row; the model keeps the texts as they were typed.
    record->Name = TrimmedText(model.Name());
    record->Detail4 = TrimmedText(model.Detail4());
    record->Detail3 = TrimmedText(model.Detail3());
    record->Text1 = TrimmedText(model.Text1());
    record->Text2 = TrimmedText(model.Text2());
    record->Text3 = TrimmedText(model.Text3());
    record->Text4 = TrimmedText(model.Text4());
    record->Detail1 = TrimmedText(model.Detail1());
    record->Text5 = TrimmedText(model.Text5());
    record->Flag1 = model.Flag1();
    return record;
}

// The facade's result is not used; an exception from it passes on to whoever awaits this task.
Task<> ShopEditViewModel::WriteNewRecordAsync() {
    auto adding = facade_->AddAsync(ToRecord(false));
    (void)co_await adding;
}

Task<> ShopEditViewModel::WriteChangedRecordAsync() {
    auto updating = facade_->UpdateAndSaveAsync(ToRecord(true));
    (void)co_await updating;
}

} // namespace kelo
