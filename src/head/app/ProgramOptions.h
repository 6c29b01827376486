#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelo::head {

// What the command line asked of the program.
struct ProgramOptions {
    static constexpr std::uint16_t DefaultPort = 8765;

    bool ShowHelp = false;
    bool SetPassphrase = false;         // `kelo passphrase`: set or clear the owner's passphrase
    bool RevokeSessions = false;        // `kelo sessions --revoke`: sign every browser out
    bool RevokeFeed = false;            // `kelo feed --revoke`: a new calendar feed address
    std::filesystem::path DataFolder;   // the owner's records
    std::filesystem::path CloudFolder;  // the private cloud's stand-in, without CloudServer
    // A PostgreSQL connection URI (without a password) for the private cloud.
    std::optional<std::string> CloudServer;
    std::uint16_t Port = DefaultPort;   // 0 picks a free one
    bool Lan = false;                   // listen beyond this machine
    // The owner's TLS certificate and key for the LAN, instead of the program's own.
    std::optional<std::filesystem::path> Certificate;
    std::optional<std::filesystem::path> Key;
    std::optional<std::string> Culture; // instead of the locale's

    // The options of `kelo [serve|passphrase|sessions --revoke|feed --revoke] [--data DIR] [--port N] [--lan
    // [--cert FILE --key FILE]] [--cloud DIR|URI] [--culture NAME] [--help]`. The data folder defaults to
    // the XDG data folder, the cloud folder to one inside the data folder.
    // std::invalid_argument with a message for the owner on a bad line.
    static ProgramOptions Parse(const std::vector<std::string>& arguments);

    static std::string HelpText();
};

} // namespace kelo::head
