#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// Random ids and secrets from the system's generator, in lower-case hex.
std::string RandomHex(std::size_t bytes);

// Compares two secrets in time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

// Writes a file that only the owner may read (mode 0600), replacing any
// earlier one in a single step so that a crash never leaves half a secret.
void WriteSecretFile(const std::filesystem::path& path, std::string_view content);

// The file's content, or nothing when it does not exist. Tightens the mode
// to 0600 when someone loosened it.
std::optional<std::string> ReadSecretFile(const std::filesystem::path& path);

} // namespace platform::web
