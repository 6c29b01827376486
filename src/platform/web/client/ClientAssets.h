#pragma once

#include <span>
#include <string_view>

namespace platform::web {

class StaticAssets;

// One of the browser's files as the build embedded it.
struct ClientFile {
    std::string_view Name;
    std::string_view Content;
    std::string_view ContentType;
};

// The browser's scripts and styles (the shell's modules, the sign-in page's
// login.js, the styles and idiomorph.esm.js), as embedded by the build.
std::span<const ClientFile> ClientFiles();

// Adds the files to the assets. A script's import of another of the files by
// its relative name ('./wire.js') is written as that file's address, so a
// module's address changes with every module it imports; an import of a file
// that is not among them throws core::InvalidOperationException.
void AddClientFiles(StaticAssets& assets, std::span<const ClientFile> files);

// AddClientFiles with ClientFiles().
void AddClientAssets(StaticAssets& assets);

// The templates of the pages the program serves whole (shell.html,
// login.html), as embedded by the build; their holes are filled with
// FillTemplate (render/HtmlTemplate.h).
std::span<const ClientFile> ClientPages();

// The template of that name; throws core::ArgumentException for none.
std::string_view ClientPage(std::string_view name);

} // namespace platform::web
