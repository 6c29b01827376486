#include "platform/core/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CultureInfo.h"

namespace {

using platform::core::CultureInfo;
using platform::core::TextCase;

TEST(TextCase, MapsEachCodePointInTheCulture) {
    struct Case {
        const char* culture;
        std::string text;
        std::string upper;
        std::string lower;
    };
    const std::vector<Case> cases = {
        {"en-US", "Fuel costs 2024", "FUEL COSTS 2024", "fuel costs 2024"},
        {"de-DE", "Straße Öl", "STRAßE ÖL", "straße öl"},
        {"fr-FR", "Entretien é", "ENTRETIEN É", "entretien é"},
        {"ru-RU", "Расходы", "РАСХОДЫ", "расходы"},
        {"el-GR", "Σοφία", "ΣΟΦΊΑ", "σοφία"},
        {"en-US", "istanbul IŞIK", "ISTANBUL IŞIK", "istanbul işik"},
        {"tr-TR", "istanbul IŞIK", "İSTANBUL IŞIK", "istanbul ışık"},
        {"az", "i I", "İ I", "i ı"},
        {"en-US", "", "", ""},
        {"en-US", "日本 🚗", "日本 🚗", "日本 🚗"},
    };
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        EXPECT_EQ(TextCase::ToUpper(c.text, culture), c.upper) << c.culture << " " << c.text;
        EXPECT_EQ(TextCase::ToLower(c.text, culture), c.lower) << c.culture << " " << c.text;
    }
}

TEST(TextCase, CurrentAndInvariantForms) {
    const auto previous = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("tr-TR"));
    EXPECT_EQ(TextCase::ToUpper("i"), "İ");
    EXPECT_EQ(TextCase::ToLower("I"), "ı");
    EXPECT_EQ(TextCase::ToUpperInvariant("i"), "I");
    EXPECT_EQ(TextCase::ToLowerInvariant("I"), "i");
    CultureInfo::SetCurrentCulture(previous);
}

// Each language the texts come in, plus a few more: a lower case of style is
// applied only where the language's nouns keep their sense in it.
TEST(TextCase, ALowerCaseOfStyleKeepsTheNounsOfLanguagesThatCapitaliseThem) {
    struct Case {
        const char* culture;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"en", "Add a Vehicle first", "add a vehicle first"},
        {"de", "Zuerst ein Fahrzeug in der Garage anlegen", "Zuerst ein Fahrzeug in der Garage anlegen"},
        {"de-AT", "Betrag", "Betrag"},
        {"de-CH", "Strasse", "Strasse"},
        {"lb", "Gefier", "Gefier"},
        {"fr", "Ajoutez un Véhicule", "ajoutez un véhicule"},
        {"es", "Añada un Vehículo", "añada un vehículo"},
        {"pt-PT", "Adicione um Veículo", "adicione um veículo"},
        {"pt-BR", "Adicione um Veículo", "adicione um veículo"},
        {"da-DK", "Tilføj et Køretøj", "tilføj et køretøj"},
        {"it", "Aggiungi un Veicolo", "aggiungi un veicolo"},
        {"nl", "Voeg een Voertuig toe", "voeg een voertuig toe"},
        {"sv", "Lägg till ett Fordon", "lägg till ett fordon"},
        {"pl", "Dodaj Pojazd", "dodaj pojazd"},
        {"cs", "Přidejte Vozidlo", "přidejte vozidlo"},
        {"tr", "Araç EKLE", "araç ekle"},
    };
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        EXPECT_EQ(TextCase::ToLowerStyle(c.text, culture), c.shown) << c.culture;
        EXPECT_EQ(TextCase::LowerCaseKeepsNouns(culture), c.text != c.shown) << c.culture;
    }
}

TEST(TextCase, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(TextCase::ToUpperInvariant("a\xFF" "b\xC3"), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
}

} // namespace
