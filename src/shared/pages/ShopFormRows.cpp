/*
 * Holds the one table from which both shop forms build their entries, so a changed path or hint
 * reaches both.
 */
#include "shared/pages/ShopFormRows.h"

#include "shared/app/AppResources.h"

namespace kelo {

// Both forms index this without a range check, up to their own constants of 9, so the size here
// and those constants must change together.
const std::array<ShopFormRow, 9>& ShopFormRows() {
    using platform::forms::Keyboard;
    // Built at the first call and alive until the program ends, so the returned reference stays
    // valid. Captions and hints are stored as functions: the text is looked up when a form asks
    // for it.
    static const std::array<ShopFormRow, 9> rows{{
        {"Name", "Model.Name", "NameMessage", &AppResources::NameText, &AppResources::NameText, Keyboard::Default},
        {"Website", "Model.Detail4", "", &AppResources::ShopWebsiteText, &AppResources::ShopWebsiteText,
         Keyboard::Default},
        {"Street", "Model.Detail3", "StreetMessage", &AppResources::ShopStreetText, &AppResources::ShopStreetText,
         Keyboard::Text},
        {"City", "Model.Text1", "CityMessage", &AppResources::ShopCityText, &AppResources::ShopCityText,
         Keyboard::Text},
        {"Region", "Model.Text2", "RegionMessage", &AppResources::ShopRegionText, &AppResources::ShopRegionText,
         Keyboard::Default},
        {"PostalCode", "Model.Text3", "", &AppResources::ShopPostalCodeText, &AppResources::ShopPostalCodeText,
         Keyboard::Default},
        {"Country", "Model.Text4", "CountryMessage", &AppResources::ShopCountryText,
         &AppResources::ShopCountryPlaceholderText, Keyboard::Default},
        {"Phone", "Model.Detail1", "PhoneMessage", &AppResources::ShopPhoneText,
         &AppResources::ShopPhonePlaceholderText, Keyboard::Default},
        {"Email", "Model.Text5", "", &AppResources::ShopEmailText, &AppResources::ShopEmailText, Keyboard::Default},
    }};
    return rows;
}

} // namespace kelo
