#include "head/app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kelo::head::ProgramOptions;

TEST(ProgramOptionsTest, DefaultsAndEveryOption) {
    const auto defaults = ProgramOptions::Parse({"--data", "/tmp/logbook"});
    EXPECT_FALSE(defaults.ShowHelp);
    EXPECT_EQ(defaults.DataFolder, "/tmp/logbook");
    EXPECT_EQ(defaults.CloudFolder, "/tmp/logbook/cloud");
    EXPECT_EQ(defaults.Port, ProgramOptions::DefaultPort);
    EXPECT_FALSE(defaults.Lan);
    EXPECT_FALSE(defaults.Culture);

    const auto all = ProgramOptions::Parse(
        {"serve", "--data", "/d", "--port", "0", "--lan", "--cloud", "/c", "--culture", "de-DE", "--cert", "/k/c.pem",
         "--key", "/k/k.pem"});
    EXPECT_EQ(all.DataFolder, "/d");
    EXPECT_EQ(all.CloudFolder, "/c");
    EXPECT_EQ(all.Port, 0);
    EXPECT_TRUE(all.Lan);
    EXPECT_EQ(all.Culture, "de-DE");
    EXPECT_EQ(all.Certificate, "/k/c.pem");
    EXPECT_EQ(all.Key, "/k/k.pem");

    EXPECT_TRUE(ProgramOptions::Parse({"--help"}).ShowHelp);
    EXPECT_FALSE(all.SetPassphrase);
    const auto passphrase = ProgramOptions::Parse({"passphrase", "--data", "/d"});
    EXPECT_TRUE(passphrase.SetPassphrase);
    EXPECT_EQ(passphrase.DataFolder, "/d");
    EXPECT_TRUE(ProgramOptions::Parse({"sessions", "--revoke", "--data", "/d"}).RevokeSessions);
    EXPECT_FALSE(all.RevokeSessions);
    EXPECT_TRUE(ProgramOptions::Parse({"feed", "--revoke", "--data", "/d"}).RevokeFeed);
    EXPECT_FALSE(all.RevokeFeed);
    EXPECT_EQ(ProgramOptions::Parse({"--help", "--data", "/d"}).DataFolder, "/d") << "the help names its feed";
    EXPECT_NE(ProgramOptions::HelpText().find("--lan"), std::string::npos);
    EXPECT_NE(ProgramOptions::HelpText().find("kelo feed --revoke"), std::string::npos);
}

TEST(ProgramOptionsTest, CloudOnAServerWithoutItsPasswordOnTheLine) {
    const auto server = ProgramOptions::Parse({"--data", "/d", "--cloud", "postgresql://kelo@db.home/logbook"});
    EXPECT_EQ(server.CloudServer, "postgresql://kelo@db.home/logbook");
    EXPECT_FALSE(ProgramOptions::Parse({"--data", "/d", "--cloud", "/c"}).CloudServer);

    EXPECT_EQ(ProgramOptions::Parse({"--cloud", "PostgreSQL://kelo@db.home/logbook"}).CloudServer,
              "postgresql://kelo@db.home/logbook")
        << "a scheme in any case";

    // Refused without repeating the password; any other scheme is no folder.
    const struct {
        const char* uri;
        const char* says;
    } refused[] = {
        {"postgresql://kelo:hunter2@db.home/logbook", "password"},
        {"postgres://db.home/x?password=hunter2", "password"},
        {"POSTGRESQL://kelo:hunter2@db.home/logbook", "password"},
        {"mysql://kelo:hunter2@db.home/logbook", "postgresql://"},
    };
    for (const auto& c : refused) {
        try {
            ProgramOptions::Parse({"--cloud", c.uri});
            ADD_FAILURE() << "accepted " << c.uri;
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
        }
    }
}

TEST(ProgramOptionsTest, RefusesABadLine) {
    for (const auto& line : std::vector<std::vector<std::string>>{
             {"--port", "70000"},
             {"--port", "80x"},
             {"--port", "-1"},
             {"--data"},
             {"--data", ""},
             {"--frobnicate"},
             {"--data", "/d", "serve"},
             {"serve", "passphrase"},
             {"sessions"},
             {"feed"},
             {"sessions", "feed", "--revoke"},
             {"--revoke"},
             {"--lan", "--cert", "/c.pem"},
             {"--lan", "--key", "/k.pem"},
             {"--cert", "/c.pem", "--key", "/k.pem"},
         }) {
        EXPECT_THROW(ProgramOptions::Parse(line), std::invalid_argument) << line.front();
    }
}

} // namespace
