// The program and the browser's scripts speak of the same events, regions
// and attributes (spelt once, in wire.js), and the scripts' imports name the embedded modules.

#include "platform/core/Errors.h"
#include "platform/web/Wire.h"
#include "platform/web/client/ClientAssets.h"
#include "platform/web/server/StaticAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::web::ClientFile;
using platform::web::StaticAssets;

using WordList = std::vector<std::pair<std::string, std::string>>;

// The frozen objects wire.js exports, each as its (name, text) pairs; a line
// of an object that is no word in the one form the build reads is kept as
// a pair of ("?", line), so that the comparison shows it.
std::map<std::string, WordList> ClientVocabulary() {
    std::ifstream file(KELO_CLIENT_SOURCES "/wire.js");
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    std::map<std::string, WordList> exported;
    const std::regex object(R"(export const (\w+) = Object\.freeze\(\{([^}]*)\}\);)");
    const std::regex word(R"(^\s*(\w+): '([^']*)',\s*$)");
    const std::regex blank(R"(^\s*(//.*)?$)");
    for (std::sregex_iterator it(script.begin(), script.end(), object), end; it != end; ++it) {
        auto& words = exported[(*it)[1]];
        std::istringstream body((*it)[2]);
        for (std::string line; std::getline(body, line);) {
            std::smatch found;
            if (std::regex_match(line, found, word)) words.emplace_back(found[1], found[2]);
            else if (!std::regex_match(line, blank)) words.emplace_back("?", line);
        }
    }
    return exported;
}

template <std::size_t Size>
WordList ProgramWords(const std::array<platform::web::wire::Word, Size>& words) {
    WordList list;
    for (const auto& word : words) list.emplace_back(word.Name, word.Text);
    return list;
}

// The program's lists are made from wire.js at build time: every word there
// must be in the form the build reads, or the program would lack it.
TEST(WireVocabulary, TheProgramHasEveryWordOfTheClientModule) {
    const auto client = ClientVocabulary();
    ASSERT_EQ(client.size(), 3u) << "wire.js exports EventType, Region and Attr";
    EXPECT_EQ(client.at("EventType"), ProgramWords(platform::web::wire::kEventTypes));
    EXPECT_EQ(client.at("Region"), ProgramWords(platform::web::wire::kRegions));
    EXPECT_EQ(client.at("Attr"), ProgramWords(platform::web::wire::kAttributes));
}

TEST(WireVocabulary, EveryEventTypeReadsBackFromItsWireName) {
    for (std::size_t i = 0; i < platform::web::wire::kEventTypes.size(); ++i) {
        const auto type = static_cast<platform::web::EventType>(i);
        EXPECT_EQ(platform::web::ParseEventType(platform::web::WireName(type)), type) << i;
    }
    EXPECT_FALSE(platform::web::ParseEventType("Tap").has_value());
    EXPECT_FALSE(platform::web::ParseEventType("").has_value());
}

std::string AssetText(const StaticAssets& assets, const std::string& name) {
    const std::string address = assets.AddressOf(name);
    const auto hashEnd = address.find('/', 3);
    const auto asset = assets.Find(address.substr(3, hashEnd - 3), name);
    return asset ? asset->content : std::string();
}

TEST(ClientModules, AnImportOfAnotherFileNamesItsAddress) {
    const ClientFile files[] = {
        {"main.js", "import { a } from './a.js';\nconst b = await import('./b.js');\nconst c = './a.js';\n", "text/javascript"},
        {"a.js", "import './b.js';\nexport const a = 1;\n", "text/javascript"},
        {"b.js", "export const b = 2;\n", "text/javascript"},
        {"style.css", "a { background: url('./a.js'); }\n", "text/css"},
    };
    StaticAssets assets;
    platform::web::AddClientFiles(assets, files);
    const auto a = assets.AddressOf("a.js");
    const auto b = assets.AddressOf("b.js");
    EXPECT_EQ(AssetText(assets, "main.js"),
              "import { a } from '" + a + "';\nconst b = await import('" + b + "');\nconst c = './a.js';\n");
    EXPECT_EQ(AssetText(assets, "a.js"), "import '" + b + "';\nexport const a = 1;\n");
    // Only imports are links: a module's other texts and styles stay as written.
    EXPECT_EQ(AssetText(assets, "style.css"), files[3].Content);

    // A changed module moves the address of every module that imports it.
    const std::string main = assets.AddressOf("main.js");
    const ClientFile changed[] = {files[0], files[1], {"b.js", "export const b = 3;\n", "text/javascript"}};
    StaticAssets again;
    platform::web::AddClientFiles(again, changed);
    EXPECT_NE(again.AddressOf("a.js"), a);
    EXPECT_NE(again.AddressOf("main.js"), main);
}

TEST(ClientModules, AnImportOfNoFileOrInACircleIsRefused) {
    const ClientFile missing[] = {{"main.js", "import { x } from './x.js';\n", "text/javascript"}};
    const ClientFile circle[] = {{"a.js", "import './b.js';\n", "text/javascript"},
                                 {"b.js", "import './a.js';\n", "text/javascript"}};
    StaticAssets assets;
    EXPECT_THROW(platform::web::AddClientFiles(assets, missing), platform::core::InvalidOperationException);
    EXPECT_THROW(platform::web::AddClientFiles(assets, circle), platform::core::InvalidOperationException);
}

TEST(ClientModules, TheEmbeddedModulesLinkAndImportOnlyEachOther) {
    StaticAssets assets;
    ASSERT_NO_THROW(platform::web::AddClientAssets(assets));
    for (const auto& file : platform::web::ClientFiles()) {
        if (!file.ContentType.starts_with("text/javascript")) continue;
        const auto text = AssetText(assets, std::string(file.Name));
        EXPECT_EQ(text.find("from './"), std::string::npos) << file.Name;
        EXPECT_EQ(text.find("import('./"), std::string::npos) << file.Name;
        EXPECT_EQ(text.find("import './"), std::string::npos) << file.Name;
    }
}

} // namespace
