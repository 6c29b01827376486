// kelo: the vehicle logbook as a local web server, used in a browser.

#include "head/app/CalendarService.h"
#include "head/app/DataFolder.h"
#include "head/app/DeviceAuthHelper.h"
#include "head/app/ProgramOptions.h"
#include "head/app/ProgramServices.h"
#include "head/app/TabEffects.h"
#include "head/app/WebHead.h"
#include "head/cloud/CloudServices.h"
#include "platform/async/Dispatcher.h"
#include "platform/cloudkit/Container.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Device.h"
#include "platform/web/server/InstanceLock.h"
#include "platform/web/server/OwnerChannel.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "platform/web/server/Sessions.h"
#include "platform/web/server/TlsIdentity.h"
#include "shared/app/App.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <termios.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The machine's IPv4 addresses other than loopback: where a phone on the
// same network reaches the program.
std::vector<std::string> LanAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

// One line from standard input, not echoed when it is a terminal.
std::string ReadSecretLine() {
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cout << '\n';
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// `kelo passphrase`: sets (or, given nothing, removes) the owner's
// passphrase while no server runs, and ends every session, so that each
// browser signs in again, with the passphrase.
int SetPassphrase(const kelo::head::ProgramOptions& options) {
    kelo::head::MakeDataFolderPrivate(options.DataFolder);
    const platform::web::InstanceLock lock(options.DataFolder);
    platform::web::OwnerPassphrase passphrase(options.DataFolder);
    std::cout << "New passphrase (empty: none): " << std::flush;
    const std::string text = ReadSecretLine();
    if (text.empty()) {
        passphrase.Clear();
        std::cout << "Signing in no longer asks for a passphrase." << std::endl;
        return 0;
    }
    std::cout << "Repeat it: " << std::flush;
    if (ReadSecretLine() != text) {
        std::cerr << "kelo: the two passphrases differ; nothing changed.\n";
        return 1;
    }
    passphrase.Set(text);
    platform::web::Sessions::EndAllStored(options.DataFolder);
    std::cout << "Signing in now asks for the passphrase; every browser signs in again." << std::endl;
    return 0;
}

// `kelo sessions --revoke`: every browser signs in again, at once when the
// program runs, else at its next start.
int RevokeSessions(const kelo::head::ProgramOptions& options) {
    kelo::head::MakeDataFolderPrivate(options.DataFolder);
    if (platform::web::OwnerChannel::Ask(options.DataFolder, "revoke-sessions").value_or("") != "ok\n") {
        const platform::web::InstanceLock lock(options.DataFolder);
        platform::web::Sessions::EndAllStored(options.DataFolder);
    }
    std::cout << "Every browser is signed out; run kelo for a new sign-in address." << std::endl;
    return 0;
}

// What signs a browser in: the address with a token good for one sign-in,
// and on the network the same over TLS with the certificate's fingerprint.
std::string SignInAddresses(const std::string& url, const std::vector<std::string>& lan, int port,
                            const platform::web::TlsIdentity* tls) {
    std::string text = "Open " + url + "\n";
    if (!tls) return text;
    const auto fragment = url.substr(url.find('/', url.find("//") + 2));
    for (const auto& address : lan)
        text += "On this network: https://" + address + ':' + std::to_string(port) + fragment + "\n";
    return text + "  over TLS; the phone must show this certificate (SHA-256): " + tls->Fingerprint() + "\n";
}

// The calendar feed's addresses; under --lan also those of the network,
// when the certificate is known (the program's own is made at the first start).
std::string FeedAddresses(const kelo::head::ProgramOptions& options, const std::string& token) {
    using platform::web::TlsIdentity;
    std::string fingerprint;
    const std::vector<std::string> lan = options.Lan ? LanAddresses() : std::vector<std::string>{};
    try {
        if (options.Certificate && options.Key)
            fingerprint = TlsIdentity::FromFiles(*options.Certificate, *options.Key).Fingerprint();
        else if (options.Lan && std::filesystem::exists(options.DataFolder / TlsIdentity::CertificateFileName))
            fingerprint = TlsIdentity::OwnIn(options.DataFolder, lan).Fingerprint();
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("The certificate could not be read: ") + error.what());
    }
    return kelo::head::CalendarFeedAddresses(token, options.Port, lan, fingerprint);
}

int Serve(const kelo::head::ProgramOptions& options) {
    namespace fs = std::filesystem;
    using platform::core::DependencyService;

    kelo::head::MakeDataFolderPrivate(options.DataFolder);
    // Started again while it runs: the running program gives a new address,
    // for another browser.
    std::optional<platform::web::InstanceLock> held;
    try {
        held.emplace(options.DataFolder);
    } catch (const platform::web::InstanceLockedException&) {
        const auto addresses = platform::web::OwnerChannel::Ask(options.DataFolder, "sign-in");
        if (!addresses || addresses->empty()) throw;
        std::cout << "Kelo is already running. " << *addresses << std::flush;
        return 0;
    }
    platform::core::PlatformFolders::SetPersonal(options.DataFolder);
    auto& mainThread = platform::async::Dispatcher::Main();

    const auto effects = std::make_shared<kelo::head::TabEffects>();
    kelo::head::RegisterProgramServices(options.Culture, effects);

    // The toolkit first, then the application, then the cloud handles (a
    // cloud folder that cannot be opened leaves the program without cloud
    // copies, nothing more), then the server.
    platform::forms::Device::SetRuntimePlatform(std::string(kelo::App::PrimaryPlatformName));
    platform::forms::Device::SetIdiom(platform::forms::TargetIdiom::Phone);
    const auto app = std::make_shared<kelo::App>();
    try {
        // On a server, this machine keeps its copies of the assets in the
        // data folder.
        kelo::head::RegisterCloudServices(
            options.CloudServer ? std::make_shared<platform::cloudkit::Container>(platform::cloudkit::ServerLocation{
                                      *options.CloudServer, options.DataFolder / "cloud-assets"})
                                : std::make_shared<platform::cloudkit::Container>(options.CloudFolder));
    } catch (const std::exception& error) {
        platform::core::Log::Error(std::string("The cloud copy is off: it could not be opened: ") + error.what());
    }

    // The owner's check: the sign-in, with the passphrase once one is set.
    auto passphrase = std::make_shared<platform::web::OwnerPassphrase>(options.DataFolder);
    DependencyService::Register<kelo::head::DeviceAuthHelper>(
        std::make_shared<kelo::head::DeviceAuthHelper>(passphrase, mainThread));

    platform::web::HttpServerOptions serverOptions;
    serverOptions.passphrase = passphrase;
    serverOptions.port = options.Port;
    serverOptions.dataFolder = options.DataFolder;
    serverOptions.fileRoots = kelo::head::RecordFolders(options.DataFolder);
    const std::vector<std::string> lan = options.Lan ? LanAddresses() : std::vector<std::string>{};
    if (options.Lan) {
        serverOptions.bindAddress = "0.0.0.0";
        serverOptions.lanHosts = lan;
        // The network is served over TLS; this machine may stay on plain HTTP.
        using platform::web::TlsIdentity;
        serverOptions.tls = std::make_shared<const TlsIdentity>(
            options.Certificate ? TlsIdentity::FromFiles(*options.Certificate, *options.Key)
                                : TlsIdentity::OwnIn(options.DataFolder, lan));
    }
    kelo::head::WebHead head(serverOptions, *app, mainThread, effects);
    // The calendar feed answers only its own token, read anew for each
    // request, so that a revoked address stops at once.
    const auto calendar = DependencyService::Get<kelo::head::CalendarService>();
    head.SetCalendarFeed([calendar, folder = options.DataFolder](const std::string& token) -> std::optional<std::string> {
        if (!kelo::head::IsCalendarFeedToken(folder, token)) return std::nullopt;
        return calendar->Feed();
    });
    calendar->ScheduleStoredAlarms();
    kelo::head::RegisterScreenServices(head);
    // The start-up applies the stored theme before anything is drawn, so
    // that the first screen a tab shows already wears it.
    app->SendStart();
    head.Start();

    const auto feedAddresses = [&] {
        return kelo::head::CalendarFeedAddresses(kelo::head::CalendarFeedToken(options.DataFolder), head.Port(), lan,
                                                 serverOptions.tls ? serverOptions.tls->Fingerprint() : std::string());
    };
    const platform::web::OwnerChannel channel(options.DataFolder, [&](const std::string& command) -> std::string {
        if (command == "sign-in") return SignInAddresses(head.NewLoginUrl(), lan, head.Port(), serverOptions.tls.get());
        if (command == "feed") return feedAddresses();
        if (command == "revoke-sessions") {
            head.EndAllSessions();
            return "ok\n";
        }
        return {};
    });
    std::cout << "Kelo is running. " << SignInAddresses(head.LoginUrl(), lan, head.Port(), serverOptions.tls.get())
              << "Calendar feed of your reminders (subscribe in your calendar; keep it to yourself): "
              << feedAddresses() << "Press Ctrl+C to stop." << std::endl;

    head.RunUntilSignalled();
    head.Stop();
    kelo::head::UnregisterScreenServices();
    std::cout << "Kelo stopped." << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    kelo::head::ProgramOptions options;
    try {
        options = kelo::head::ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "kelo: " << error.what() << "\nTry 'kelo --help'.\n";
        return 2;
    }
    if (options.ShowHelp) {
        std::cout << kelo::head::ProgramOptions::HelpText();
        if (!options.DataFolder.empty())
            if (const auto token = kelo::head::StoredCalendarFeedToken(options.DataFolder))
                std::cout << "\nCalendar feed: " << FeedAddresses(options, *token);
        return 0;
    }
    try {
        if (options.SetPassphrase) return SetPassphrase(options);
        if (options.RevokeSessions) return RevokeSessions(options);
        if (options.RevokeFeed) {
            const auto token = kelo::head::RenewCalendarFeedToken(options.DataFolder);
            // A running program knows the port and addresses it serves on.
            const auto running = platform::web::OwnerChannel::Ask(options.DataFolder, "feed");
            std::cout << "The old calendar feed address no longer works. The new one: "
                      << (running && !running->empty() ? *running : FeedAddresses(options, token)) << std::flush;
            return 0;
        }
        return Serve(options);
    } catch (const std::exception& error) {
        std::cerr << "kelo: " << error.what() << '\n';
        return 1;
    }
}
