/*
 * Turns the command line into a ProgramOptions, or throws std::invalid_argument with a message for
 * the owner. Parse walks the arguments once, storing plain options at once but holding the data
 * folder and cloud target back, since the default of one depends on the other. After the loop come
 * the help exit, the checks on options that belong together, and last the folders and the cloud
 * target. A successful parse without help sets either CloudServer or CloudFolder, not both.
 */
#include "head/app/ProgramOptions.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/cloudkit/ServerLocation.h"
#include "platform/core/Errors.h"

namespace kelo::head {

namespace {

// A relative or empty XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is
// tried next. With XDG_DATA_HOME=/srv/data the result is /srv/data/kelo; with only HOME=/home/me
// it is /home/me/.local/share/kelo.
std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "kelo";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kelo";
    }
    throw std::invalid_argument("Neither XDG_DATA_HOME nor HOME is set: give the data folder with --data DIR.");
}

// The whole text must be digits: "80a" stops from_chars before the end, "-1" fails because the
// target is unsigned, and "70000" parses but exceeds 65535. The range check has to come before the
// cast, which would otherwise wrap 70000 to 4464.
std::uint16_t ParsePort(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > 65535) {
        throw std::invalid_argument("--port needs a number from 0 to 65535, not \"" + text + "\".");
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

ProgramOptions ProgramOptions::Parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    std::optional<std::filesystem::path> data;
    std::optional<std::string> cloud;
    bool sessions = false;
    bool feed = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. Call it at most once per option. The reference named
        // argument still points at the option itself, which is why the message can name it. A
        // missing and an empty value are refused alike.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                throw std::invalid_argument(argument + " needs a value.");
            }
            return arguments[++i];
        };
        // The command words count only in first place; "kelo --lan serve" falls through to the
        // unknown argument error. That also means sessions and feed can never both be set.
        if (argument == "serve" && i == 0) {
            continue;
        } else if (argument == "passphrase" && i == 0) {
            options.SetPassphrase = true;
        } else if (argument == "sessions" && i == 0) {
            sessions = true;
        } else if (argument == "feed" && i == 0) {
            // Only noted here; the check after the loop insists on --revoke. Since --revoke is
            // matched only once its command has been seen, on its own it is an unknown argument.
            feed = true;
        } else if (argument == "--revoke" && sessions) {
            options.RevokeSessions = true;
        } else if (argument == "--revoke" && feed) {
            options.RevokeFeed = true;
        } else if (argument == "--help" || argument == "-h") {
            options.ShowHelp = true;
        } else if (argument == "--data") {
            // A repeated option overwrites the earlier value, so the last one counts.
            data = value();
        } else if (argument == "--cloud") {
            cloud = value();
        } else if (argument == "--port") {
            options.Port = ParsePort(value());
        } else if (argument == "--lan") {
            options.Lan = true;
        } else if (argument == "--cert") {
            // Made absolute now, so the path keeps its meaning if the working directory changes
            // later. The same holds for the key and the folders.
            options.Certificate = std::filesystem::absolute(value());
        } else if (argument == "--key") {
            options.Key = std::filesystem::absolute(value());
        } else if (argument == "--culture") {
            options.Culture = value();
        } else {
            throw std::invalid_argument("Unknown argument \"" + argument + "\"; kelo --help lists the options.");
        }
    }
    // Help returns before the checks below, so "kelo sessions --help" works without --revoke. The
    // loop has still run to its end, so an unknown argument or a bad port beside --help is
    // reported instead.
    if (options.ShowHelp) {
        // The help names the calendar feed of the data folder, when there is one.
        try {
            // Without --data, XDG_DATA_HOME or HOME there is no folder to name. The exception is
            // swallowed and DataFolder stays empty, because help must not fail for that; callers
            // have to expect an empty path when ShowHelp is set.
            options.DataFolder = std::filesystem::absolute(data ? *data : DefaultDataFolder());
        } catch (const std::invalid_argument&) {
        }
        return options;
    }
    if (sessions && !options.RevokeSessions) {
        throw std::invalid_argument("kelo sessions needs --revoke.");
    }
    if (feed && !options.RevokeFeed) {
        throw std::invalid_argument("kelo feed needs --revoke.");
    }
    // True when exactly one of the two was given. The next check can therefore look at the
    // certificate alone.
    if (options.Certificate.has_value() != options.Key.has_value()) {
        throw std::invalid_argument("--cert and --key go together.");
    }
    if (options.Certificate && !options.Lan) {
        throw std::invalid_argument("--cert and --key are for the local network: add --lan.");
    }
    // Must be settled before the cloud target, whose default is a folder inside this one.
    options.DataFolder = std::filesystem::absolute(data ? *data : DefaultDataFolder());
    using platform::cloudkit::ServerLocation;
    if (cloud && ServerLocation::HasScheme(*cloud)) {
        // Any other address would be taken for a folder name, with what it
        // carries (a password) in the folder's name.
        if (!ServerLocation::IsServerUri(*cloud))
            throw std::invalid_argument("--cloud: a server address must start with postgresql://.");
        // Check reports with the platform's own exception type; it is turned into the
        // std::invalid_argument that Parse promises its caller.
        try {
            ServerLocation::Check(*cloud);
        } catch (const platform::core::ArgumentException& error) {
            throw std::invalid_argument(std::string("--cloud: ") + error.what() + ".");
        }
        options.CloudServer = ServerLocation::Canonical(*cloud);
    } else {
        // Reached without --cloud, or with a value that has no scheme. With the data folder
        // /srv/kelo and no --cloud this gives /srv/kelo/cloud; CloudServer stays unset.
        options.CloudFolder =
            std::filesystem::absolute(cloud ? std::filesystem::path(*cloud) : options.DataFolder / "cloud");
    }
    return options;
}

// The text is written by hand: a new option in Parse or another DefaultPort has to be repeated
// here.
std::string ProgramOptions::HelpText() {
    return "Usage: kelo [serve] [options]\n"
           "       kelo passphrase [--data DIR]\n"
           "       kelo sessions --revoke [--data DIR]\n"
           "       kelo feed --revoke [--data DIR]\n"
           "\n"
           "Keeps the logbook of your vehicles and serves it to a browser.\n"
           "\n"
           "kelo passphrase reads a passphrase from the terminal: signing in then asks for\n"
           "it besides the printed address, and every browser signs in again. An empty\n"
           "passphrase removes it. Only a hash of it is kept. Stop the program first.\n"
           "\n"
           "kelo sessions --revoke signs every browser out, at once if the program runs.\n"
           "Started again while it runs, kelo prints a new sign-in address, for another\n"
           "browser. A browser that has not been used for 30 days signs in again.\n"
           "\n"
           "The reminders of planned services are calendar events. A calendar subscribes\n"
           "to them, read-only, at the feed address the program prints when it starts\n"
           "(webcal://127.0.0.1:PORT/cal/TOKEN.ics; with --lan also https://ADDRESS:PORT/\n"
           "cal/TOKEN.ics for a phone, beside the certificate's fingerprint; shown below\n"
           "once it exists). Keep it to yourself: anyone with it reads your reminders.\n"
           "kelo feed --revoke makes a new address at once; calendars subscribed to the\n"
           "old one get nothing more.\n"
           "\n"
           "Options:\n"
           "  --data DIR      folder of the logbook's records (default: $XDG_DATA_HOME/kelo,\n"
           "                  or ~/.local/share/kelo)\n"
           "  --port N        port to listen on (default: 8765; 0 picks a free port and prints it)\n"
           "  --lan           also listen on the local network, for a phone (default: this\n"
           "                  computer only); the network is served over https, with a\n"
           "                  certificate the program makes and keeps in the data folder;\n"
           "                  check that the phone shows the printed fingerprint\n"
           "  --cert FILE     with --lan: your own PEM certificate (chain) instead\n"
           "  --key FILE      with --lan: the PEM private key of --cert\n"
           "  --cloud DIR     folder of the private cloud copy (default: DIR/cloud inside the\n"
           "                  data folder); two installations pointed at the same folder\n"
           "                  synchronise through it\n"
           "  --cloud postgresql://USER@HOST[:PORT]/DATABASE[?OPTIONS]\n"
           "                  keep the private cloud copy on a PostgreSQL server instead,\n"
           "                  which installations on several machines share; the password\n"
           "                  comes from ~/.pgpass (or PGPASSFILE) or PGPASSWORD, never\n"
           "                  from the address\n"
           "  --culture NAME  language and region of the texts, e.g. de-DE (default: from\n"
           "                  LANGUAGE, LC_ALL, LC_MESSAGES or LANG)\n"
           "  --help          this text\n";
}

} // namespace kelo::head
