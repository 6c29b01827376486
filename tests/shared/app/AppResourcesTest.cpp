/*
 * Checks how the application's texts are parsed, looked up by culture and handed out by the
 * accessors. ParseProperties turns a text file into pairs of key and text, a ResourceManager holds
 * one such set for each culture, and a lookup goes from the region to the language to the neutral
 * set. The chain is tried on small sets made here, then the real sets are checked for completeness
 * and wording. The current UI culture and the culture of AppResources are process-wide, so a test
 * that sets either holds a CultureGuard first.
 */
#include "shared/app/AppResources.h"
#include "shared/app/PropertiesFormat.h"
#include "shared/app/ResourceTextHelper.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace kelo {
namespace {

using platform::core::CultureInfo;

CultureInfo Culture(std::string_view name) { return CultureInfo::GetCultureInfo(name); }

// Restores the process-wide cultures that a test changes.
class CultureGuard {
public:
    // Has to be made before the first change, since it saves what it finds. The application's
    // culture may be unset, which is a state of its own (accessors then follow the UI culture), so
    // it is saved as an optional.
    CultureGuard() : ui_(CultureInfo::CurrentUICulture()), app_(AppResources::Culture()) {}
    // Runs also when a failed ASSERT leaves the test early, so the next test does not inherit the
    // culture.
    ~CultureGuard() {
        CultureInfo::SetCurrentUICulture(ui_);
        AppResources::SetCulture(app_);
    }

private:
    CultureInfo ui_;
    std::optional<CultureInfo> app_;
};

// The accessors with the keys they should read.
struct Accessor {
    // The key is the accessor's own name turned to text, so an accessor that reads another key
    // shows up in the comparison.
    const char* key;
    std::string (*read)();
};
// The list includes the key file with KELO_APP_TEXT defined for this use: an entry Key becomes
// {"Key", &AppResources::Key}. A key added to that file is therefore tested without a change here.
constexpr Accessor kAccessors[] = {
#define KELO_APP_TEXT(Key) {#Key, &AppResources::Key},
#include "shared/app/AppResourceKeys.def"
#undef KELO_APP_TEXT
};

// The languages the language page offers.
const std::array<const char*, 10> kLanguages = {"de", "fr", "es", "it", "nl", "pt-BR", "pl", "sv", "da", "cs"};

// --- the lookup chain, on sets of our own ----------------------------------

class ResourceManagerChainTest : public ::testing::Test {
protected:
    // Regional stands in three sets, Both in two and OnlyNeutral in one, and each text names its
    // set, so an answer tells how far down the chain the lookup went.
    static constexpr ResourceManager::TextSource kSources[] = {
        {"", "Both = neutral both\nOnlyNeutral = neutral only\nRegional = neutral regional\n"},
        {"de", "Both = de both\nRegional = de regional\n"},
        {"de-AT", "Regional = de-AT regional\n"},
    };
    ResourceManager manager{kSources};
};

TEST_F(ResourceManagerChainTest, SearchesRegionThenLanguageThenNeutral) {
    const CultureInfo austria = Culture("de-AT");
    // The three keys stop at three different steps for the same culture: de-AT holds the first, de
    // the second, and the third is found only in the neutral set.
    EXPECT_EQ(manager.GetString("Regional", austria), "de-AT regional");
    EXPECT_EQ(manager.GetString("Both", austria), "de both");
    EXPECT_EQ(manager.GetString("OnlyNeutral", austria), "neutral only");
    // A region without a set of its own uses its language's.
    EXPECT_EQ(manager.GetString("Regional", Culture("de-CH")), "de regional");
}

TEST_F(ResourceManagerChainTest, ACultureWithoutASetGetsTheNeutralTexts) {
    // fr-FR has neither a set for its region nor one for its language, and the empty name is the
    // invariant culture; both end at the neutral set.
    for (const char* name : {"ja", "fr-FR", ""}) {
        EXPECT_EQ(manager.GetString("Both", Culture(name)), "neutral both") << name;
    }
}

// The page's language tag names the set the texts come from.
TEST_F(ResourceManagerChainTest, NamesTheSetALookupReadsFirst) {
    // The answer is the name of the set, not of the culture asked for: "de-CH" gives "de", "DE" is
    // matched without regard to case, and the empty name stands for the neutral set.
    const std::pair<const char*, const char*> cases[] = {{"de-AT", "de-AT"}, {"de-CH", "de"}, {"DE", "de"}, {"ja", ""}, {"", ""}};
    for (const auto& [culture, set] : cases) EXPECT_EQ(manager.SetNameFor(Culture(culture)), set) << culture;
}

TEST_F(ResourceManagerChainTest, AKeyNoSetHoldsGivesNoValue) {
    // A missing key is told apart from an empty text: the result has no value, and it is neither
    // the key nor "".
    EXPECT_EQ(manager.GetString("Missing", Culture("de-AT")), std::nullopt);
    EXPECT_EQ(manager.GetString("", Culture("de")), std::nullopt);
}

TEST_F(ResourceManagerChainTest, WithoutACultureUsesTheCurrentUICulture) {
    CultureGuard guard;
    CultureInfo::SetCurrentUICulture(Culture("de-AT"));
    EXPECT_EQ(manager.GetString("Regional"), "de-AT regional");
    // The culture is read at each call, so the same manager answers differently after the change.
    CultureInfo::SetCurrentUICulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(manager.GetString("Regional"), "neutral regional");
}

TEST(ResourceManagerTest, RefusesTwoSetsForOneCultureAndMalformedTexts) {
    // Culture names differ in more than case, so "de" and "DE" are one culture, and the second set
    // is refused instead of replacing the first.
    const ResourceManager::TextSource twice[] = {{"de", "A = 1"}, {"DE", "A = 2"}};
    EXPECT_THROW(ResourceManager{twice}, platform::core::ArgumentException);
    // The constructor parses the texts, so a malformed file is reported there and not at the first
    // lookup.
    const ResourceManager::TextSource malformed[] = {{"", "no separator here"}};
    EXPECT_THROW(ResourceManager{malformed}, platform::core::FormatException);
}

// --- the application's own texts -------------------------------------------

TEST(AppTextsTest, EveryAccessorReadsAKeyOfTheNeutralTexts) {
    const ResourceManager& manager = AppResources::ResourceManager();
    const std::vector<std::string> neutral = manager.Keys("");
    CultureGuard guard;
    // With the invariant culture set, accessors read the neutral texts whatever UI culture the
    // machine has.
    AppResources::SetCulture(CultureInfo::InvariantCulture());
    for (const Accessor& accessor : kAccessors) {
        // The binary search relies on Keys() returning the keys in sorted order.
        EXPECT_TRUE(std::binary_search(neutral.begin(), neutral.end(), accessor.key)) << accessor.key;
        EXPECT_EQ(accessor.read(), manager.GetString(accessor.key, CultureInfo::InvariantCulture())) << accessor.key;
    }
    // The loop compares accessor and manager with each other; this fixed text ties them to the
    // wording itself.
    EXPECT_EQ(AppResources::RuleMessage01(), "Please choose a vehicle.");
}

TEST(AppTextsTest, EveryLanguageFileHoldsOnlyNeutralKeysAndNoEmptyText) {
    const ResourceManager& manager = AppResources::ResourceManager();
    const std::vector<std::string> neutral = manager.Keys("");
    ASSERT_FALSE(neutral.empty());
    for (const std::string& culture : manager.CultureNames()) {
        for (const std::string& key : manager.Keys(culture)) {
            // A key that the neutral set lacks would have no text in a language without its own
            // translation.
            EXPECT_TRUE(std::binary_search(neutral.begin(), neutral.end(), key)) << culture << ": " << key;
            const auto text = manager.GetString(key, Culture(culture));
            EXPECT_TRUE(text && !text->empty()) << culture << ": " << key;
        }
    }
}

TEST(AppTextsTest, EveryOfferedLanguageTranslatesEveryKey) {
    const ResourceManager& manager = AppResources::ResourceManager();
    const std::vector<std::string> cultures = manager.CultureNames();
    for (const char* language : kLanguages) {
        // The language's own set, or for a region its language's set, is complete.
        const CultureInfo culture = Culture(language);
        // For pt-BR the base is "pt": that set has to be complete, while the Brazilian one may
        // hold just the texts that differ. A language such as "de" is its own base.
        const std::string base = culture.IsNeutralCulture() ? culture.Name() : culture.Parent().Name();
        EXPECT_EQ(manager.Keys(base), manager.Keys("")) << language;
        // The offered name needs a set of its own too, so pt-BR is not satisfied by "pt" alone.
        EXPECT_TRUE(std::find(cultures.begin(), cultures.end(), language) != cultures.end()) << language;
    }
}

// The program runs on phones and on computers alike: no text asks for a
// finger ("tap") where the owner may hold a mouse. The words of touch, by set.
TEST(AppTextsTest, NoTextNamesAGestureOfTouchOnly) {
    // Word boundaries keep other words out: "taps" and "tapping" match, "tape" does not. Entries
    // without them, such as "klepn", are stems that match inside longer words. Only the sets
    // listed here are searched, so a new language needs its own row.
    const std::pair<const char*, const char*> touchWords[] = {
        {"", R"(\btap(s|ped|ping)?\b)"},   {"cs", "klepn"},
        {"da", R"(\btryk(ker)?\b)"},       {"de", R"(\btipp(en|e|t)\b)"},
        {"es", R"(\btoc(a|ar|ue|ues)\b)"}, {"fr", R"(\btouchez\b)"},
        {"it", R"(\btocc(a|hi|are)\b)"},   {"nl", R"(\btik(t|ken)?\b)"},
        {"pl", "dotkni|stukn"},             {"pt", R"(\bto(que|ques|car)\b)"},
        {"pt-BR", R"(\bto(que|ques|car)\b)"}, {"sv", R"(\btryck(er)?\b)"},
    };
    const ResourceManager& manager = AppResources::ResourceManager();
    for (const auto& [culture, words] : touchWords) {
        const std::regex touch(words, std::regex::icase | std::regex::ECMAScript);
        for (const std::string& key : manager.Keys(culture)) {
            const auto text = manager.GetString(key, *culture ? Culture(culture) : CultureInfo::InvariantCulture());
            // The message is built only if the check fails, and it can fail only when text holds a
            // value, so *text is not read from an empty optional.
            EXPECT_FALSE(text && std::regex_search(*text, touch)) << (*culture ? culture : "neutral") << ": " << key << " = " << *text;
        }
    }
}

TEST(AppTextsTest, BrazilianPortugueseFallsBackToPortuguese) {
    const ResourceManager& manager = AppResources::ResourceManager();
    const CultureInfo brazil = Culture("pt-BR");
    // The two texts differ, which shows that the Brazilian set answers before the Portuguese one.
    EXPECT_EQ(manager.GetString("RuleMessage03", brazil), "Insira um nome.");
    EXPECT_EQ(manager.GetString("RuleMessage03", Culture("pt")), "Introduza um nome.");
    // Not in the Brazilian file: the Portuguese text.
    EXPECT_EQ(manager.GetString("RuleMessage01", brazil), "Escolha um veículo.");
    EXPECT_EQ(manager.GetString("RuleMessage01", Culture("pt-PT")), "Escolha um veículo.");
}

TEST(AppTextsTest, AccessorsFollowTheCurrentUICultureWhileNoCultureIsSet) {
    CultureGuard guard;
    AppResources::SetCulture(std::nullopt);
    EXPECT_EQ(AppResources::Culture(), std::nullopt);
    // de-DE is answered by the German texts and ja-JP by the neutral ones; the accessors take up
    // each change without a call to SetCulture.
    CultureInfo::SetCurrentUICulture(Culture("de-DE"));
    EXPECT_EQ(AppResources::CancelButtonText(), "Abbrechen");
    CultureInfo::SetCurrentUICulture(Culture("ja-JP"));
    EXPECT_EQ(AppResources::CancelButtonText(), "Cancel");
}

TEST(AppTextsTest, AfterACultureChangeAccessorsAnswerInItWhileGetTextKeepsTheUICulture) {
    CultureGuard guard;
    CultureInfo::SetCurrentUICulture(Culture("fr-FR"));
    AppResources::SetCulture(Culture("fr-FR"));
    EXPECT_EQ(AppResources::ConfirmButtonText(), "Confirmer");

    // Only the application's culture moves to Swedish; the UI culture stays French, which is how
    // the two ways of reading the same key come to differ.
    AppResources::SetCulture(Culture("sv"));
    EXPECT_EQ(AppResources::Culture()->Name(), "sv");
    EXPECT_EQ(AppResources::ConfirmButtonText(), "Bekräfta");
    EXPECT_EQ(ResourceTextHelper::GetText("ConfirmButtonText"), "Confirmer");
    EXPECT_EQ(ResourceTextHelper::GetText("NoSuchKey"), std::nullopt);
}

// --- the text file format --------------------------------------------------

TEST(PropertiesFormatTest, ReadsKeysTextsCommentsAndEscapes) {
    const auto pairs = ParseProperties(
        "\xEF\xBB\xBF# comment\r\n"
        "  ! another comment\n"
        "\n"
        "Plain = Some text  \n"
        "Tight=x=y\n"
        "Escapes = a\\nb\\tc\\\\d\\=\\#\n"
        "Leading = \\  two\n"
        "Unicode = \\u00e9\\ud83d\\ude97 \xC3\xBC\n"
        "Continued = first \\\n"
        "            second\n"
        "Empty =\n"
        "EndsInBackslash = a\\\\\n"
        "Last = no newline");
    // The comparison includes the order, so pairs have to come in file order. "EndsInBackslash"
    // closes with two backslashes, an escaped one, and so does not swallow the line "Last".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Plain", "Some text  "},
        {"Tight", "x=y"},
        {"Escapes", "a\nb\tc\\d=#"},
        {"Leading", "  two"},
        {"Unicode", "\xC3\xA9\xF0\x9F\x9A\x97 \xC3\xBC"},
        {"Continued", "first second"},
        {"Empty", ""},
        {"EndsInBackslash", "a\\"},
        {"Last", "no newline"},
    };
    EXPECT_EQ(pairs, expected);
}

// An odd number of backslashes at a line's end continues it, and each line is counted alone. In
// the first case 3 continue and the next 2 do not; counted together they would be 5, and "B = 2"
// would be drawn into A.
TEST(PropertiesFormatTest, ARunOfBackslashesAcrossContinuedLinesKeepsItsParity) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        // "\\\" continues; the next line's "\\" ends it.
        {R"(A = \\\)" "\n" R"(\\)" "\nB = 2", R"(\\)"},
        // Two continued lines of escaped backslashes.
        {R"(A = \\\)" "\n" R"(\\\)" "\nx\nB = 2", R"(\\x)"},
        // Continued onto an empty line, which ends it.
        {R"(A = \)" "\n\nB = 2", ""},
        // The continuation's blanks go, its "\\" stays.
        {R"(A = x\)" "\n" R"(   \\)" "\nB = 2", R"(x\)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pairs = ParseProperties(c.text);
        // An ASSERT, because the next lines index both pairs; a size of 1 would mean that A
        // swallowed the line of B.
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs[0], std::make_pair(std::string("A"), std::string(c.value)));
        EXPECT_EQ(pairs[1], std::make_pair(std::string("B"), std::string("2")));
    }
    // Fifty thousand continued lines of backslashes: read once each, not once
    // for every line that follows (which took hours).
    std::string many = "A = ";
    // Each line has 63 backslashes: 31 escaped pairs and one left over that continues the line.
    // The value therefore holds 50000 * 31 = 1550000 backslashes before "end".
    for (int line = 0; line < 50000; ++line) many += std::string(63, '\\') + "\n";
    many += "end\n";
    const auto pairs = ParseProperties(many);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].second, std::string(50000 * 31, '\\') + "end");
}

TEST(PropertiesFormatTest, RefusesMalformedInputNamingTheLine) {
    const char* bad[] = {
        "A = 1\nno separator", "= no key", "A = 1\nA = 2", "A = \\q", "A = \\u12", "A = \\ud83d x", "A = \\ude97",
    };
    for (const char* text : bad) {
        EXPECT_THROW(ParseProperties(text), platform::core::FormatException) << text;
    }
    try {
        ParseProperties("A = 1\n\nB");
        FAIL();
    } catch (const platform::core::FormatException& e) {
        // The empty second line counts too, so the number matches what an editor shows for "B".
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace kelo
