#include "platform/web/client/ClientAssets.h"

#include "platform/core/Errors.h"
#include "platform/web/server/StaticAssets.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace platform::web {

namespace {

// Adds each file once, after the files it imports, whose addresses it holds.
class ModuleLinker {
public:
    ModuleLinker(StaticAssets& assets, std::span<const ClientFile> files) : assets_(assets), files_(files) {}

    const std::string& Add(const ClientFile& file) {
        if (const auto found = added_.find(file.Name); found != added_.end()) return found->second;
        if (!linking_.insert(file.Name).second)
            throw core::InvalidOperationException("The browser's modules import each other in a circle: " + std::string(file.Name));
        std::string content(file.Content);
        if (file.ContentType.starts_with("text/javascript")) content = Linked(file.Name, content);
        linking_.erase(file.Name);
        return added_.emplace(file.Name, assets_.Add(file.Name, std::move(content), std::string(file.ContentType))).first->second;
    }

private:
    // The script with "from './x.js'", "import './x.js'" and "import('./x.js')"
    // naming x's address.
    std::string Linked(std::string_view name, const std::string& script) {
        std::string out;
        std::size_t copied = 0;
        for (std::size_t at = script.find("'./"); at != std::string::npos; at = script.find("'./", at + 1)) {
            const std::string_view before = std::string_view(script).substr(0, at);
            if (!before.ends_with("from ") && !before.ends_with("import ") && !before.ends_with("import(")) continue;
            const auto end = script.find('\'', at + 1);
            if (end == std::string::npos) break;
            const std::string_view imported = std::string_view(script).substr(at + 3, end - at - 3);
            const auto file = std::ranges::find(files_, imported, &ClientFile::Name);
            if (file == files_.end())
                throw core::InvalidOperationException(std::string(name) + " imports ./" + std::string(imported)
                                                      + ", which is not one of the browser's files");
            out.append(script, copied, at + 1 - copied).append(Add(*file));
            copied = end;
        }
        return out.append(script, copied);
    }

    StaticAssets& assets_;
    std::span<const ClientFile> files_;
    std::map<std::string_view, std::string> added_;
    std::set<std::string_view> linking_;
};

} // namespace

void AddClientFiles(StaticAssets& assets, std::span<const ClientFile> files) {
    ModuleLinker linker(assets, files);
    for (const auto& file : files) linker.Add(file);
}

void AddClientAssets(StaticAssets& assets) { AddClientFiles(assets, ClientFiles()); }

std::string_view ClientPage(std::string_view name) {
    const auto pages = ClientPages();
    const auto page = std::ranges::find(pages, name, &ClientFile::Name);
    if (page == pages.end()) throw core::ArgumentException("No page template " + std::string(name), "name");
    return page->Content;
}

} // namespace platform::web
