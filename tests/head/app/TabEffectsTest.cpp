// One-shot commands against the real server, screen and head: a command
// goes to the tab whose event caused it and to no other, effects outside
// an event go to the tab the owner used last, and a tab that reconnects is
// not sent a command again.
#include "WebHeadFixture.h"

#include "head/app/EmailComposerService.h"
#include "head/app/LinkOpener.h"
#include "head/app/FeedbackService.h"
#include "head/app/SystemSoundService.h"
#include "head/app/TabEffects.h"
#include "head/native/ContextMenuPreviewHelper.h"
#include "platform/web/render/Screen.h"
#include "support/StreamReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::StreamReader;

std::string SoundCommand(int number) {
    return "event: cmd\ndata: {\"kind\":\"sound\",\"n\":" + std::to_string(number) + "}\n\n";
}

class TabEffectsTest : public testsupport::WebHeadFixture {
protected:
    void SetUp() override {
        WebHeadFixture::SetUp();
        sounds = std::make_shared<kelo::head::SystemSoundService>(head->Effects());
        button->Clicked.Add([this](platform::forms::Button&) { sounds->PlaySound(); });
        headers = SignIn();
        cookie = headers.find("Cookie")->second;
    }

    // One event of the tab, as its script sends it.
    void Post(const std::string& tab, nlohmann::json event) {
        event["seq"] = ++seq;
        const auto answer = Client().Post("/events", headers, nlohmann::json{{"tab", tab}, {"events", {event}}}.dump(),
                                          "application/json");
        ASSERT_TRUE(answer && answer->status == 202);
    }
    void Tap(const std::string& tab) { Post(tab, {{"t", "tap"}, {"id", platform::web::Screen::ElementId(*button)}}); }

    std::shared_ptr<kelo::head::SystemSoundService> sounds;
    httplib::Headers headers;
    std::string cookie;
    std::uint64_t seq = 0;
};

// A command meant for another tab would come before the tab's own: each tap
// is applied whole before the next.
TEST_F(TabEffectsTest, ACommandReachesOnlyItsTabAndAReconnectDoesNotReplayIt) {
    StreamReader two(head->Port(), headers, "tab-2");
    {
        StreamReader one(head->Port(), headers, "tab-1");
        ASSERT_TRUE(PumpUntil([&] { return one.Has("event: render") && two.Has("event: render"); }));
        Tap("tab-1");
        ASSERT_TRUE(PumpUntil([&] { return one.Has(SoundCommand(1329)); }));
        Tap("tab-2");
        ASSERT_TRUE(PumpUntil([&] { return two.Has(SoundCommand(1329)); }));
        EXPECT_EQ(two.Data("cmd").size(), 1u) << "a command went to another tab";
        EXPECT_EQ(one.Data("cmd").size(), 1u);
        one.Close();
    }

    StreamReader again(head->Port(), headers, "tab-1");
    ASSERT_TRUE(PumpUntil([&] { return again.Has("event: render"); }));
    Tap("tab-1");
    ASSERT_TRUE(PumpUntil([&] { return again.Has(SoundCommand(1329)); }));
    EXPECT_EQ(again.Data("cmd").size(), 1u) << "the reconnected tab was sent its command again";
    EXPECT_EQ(two.Data("cmd").size(), 1u);
}

TEST_F(TabEffectsTest, EffectsOutsideAnEventGoToTheTabUsedLast) {
    StreamReader one(head->Port(), headers, "tab-1");
    StreamReader two(head->Port(), headers, "tab-2");
    ASSERT_TRUE(PumpUntil([&] { return one.Has("event: render") && two.Has("event: render"); }));
    EXPECT_FALSE(head->Effects()->Send("sound", {{"n", 1104}})) << "no tab was used yet";

    Tap("tab-1");
    ASSERT_TRUE(PumpUntil([&] { return one.Has(SoundCommand(1329)); }));
    // A tab that only reports its size or that it went to the background is
    // not the one the owner uses.
    Post("tab-2", {{"t", "viewport"}, {"n", {800, 600, 1}}});
    Post("tab-2", {{"t", "visibility"}, {"b", false}});
    mainThread.RunUntilIdle();
    EXPECT_EQ(head->Effects()->ActiveTab(), "tab-1");
    (void)sounds->PlaySoundAsync(1104);

    Tap("tab-2");
    ASSERT_TRUE(PumpUntil([&] { return one.Has(SoundCommand(1104)) && two.Has(SoundCommand(1329)); }));
    EXPECT_FALSE(two.Has("\"n\":1104"));
}

// The services that act in the tab: links that pass, mail as a link, a
// place in the maps, a mail with an attachment as a message file to
// download, and the signal before a write. The settings action opens no
// window: it only explains.
TEST_F(TabEffectsTest, LinksMailMapsMessageFilesAndTheWriteSignalActInTheTab) {
    auto links = std::make_shared<kelo::head::LinkOpener>(head->Effects());
    kelo::head::MapLauncher maps(links);
    kelo::head::ContextMenuPreviewHelper action(links);
    kelo::head::EmailComposerService mail(head->Effects(), links);
    kelo::head::FeedbackService feedback(head->Effects());
    const auto attachment = Personal() / "Tank receipt.pdf";
    std::ofstream(attachment, std::ios::binary) << "%PDF-1.4 receipt";
    int completions = 0;
    button->Clicked.Add([&](platform::forms::Button&) {
        EXPECT_FALSE(links->Open("javascript:alert(1)"));
        EXPECT_TRUE(links->Open("tel:%2B4930123"));
        kelo::Placemark place;
        place.Locality = "Köln";
        place.Thoroughfare = "Hohe Straße";
        (void)maps.OpenAsync(place, {});
        action.RunAppAction();
        mail.ComposeEmail({"fuel@example.org"}, "Hello", "", [&] { ++completions; });
        // A file that cannot be read is left out; the mail is still offered.
        EXPECT_TRUE(mail.ComposeEmail("Receipt", "See attached.", false, {"fuel@example.org"}, {}, {},
                                      {Personal() / "gone.jpg", attachment}));
        feedback.Notify();
    });
    StreamReader one(head->Port(), headers, "tab-1");
    ASSERT_TRUE(PumpUntil([&] { return one.Has("event: render"); }));
    Tap("tab-1");
    ASSERT_TRUE(PumpUntil([&] { return one.Has("\"kind\":\"vibrate\""); }));
    EXPECT_EQ(completions, 1);

    std::vector<nlohmann::json> commands;
    for (const auto& data : one.Data("cmd")) commands.push_back(nlohmann::json::parse(data));
    ASSERT_EQ(commands.size(), 6u);  // the button's sound first
    EXPECT_EQ(commands[1].at("url"), "tel:%2B4930123");
    EXPECT_EQ(commands[2].at("url"), "https://www.openstreetmap.org/search?query=Hohe%20Stra%C3%9Fe%2C%20K%C3%B6ln");
    EXPECT_EQ(commands[3].at("url"), "mailto:fuel@example.org?subject=Hello");
    EXPECT_EQ(commands[4].at("name"), "Mail.eml");
    EXPECT_EQ(commands[5], (nlohmann::json{{"kind", "vibrate"}, {"ms", 10}}));

    // The message file downloads as an attachment and carries the file.
    const auto download = Client().Get(commands[4].at("url").get<std::string>(), {{"Cookie", cookie}});
    ASSERT_TRUE(download && download->status == 200);
    EXPECT_EQ(download->get_header_value("Content-Disposition").rfind("attachment", 0), 0u);
    EXPECT_NE(download->body.find("Subject: Receipt\r\n"), std::string::npos);
    EXPECT_NE(download->body.find("filename=\"Tank receipt.pdf\""), std::string::npos);
    EXPECT_NE(download->body.find("JVBERi0xLjQgcmVjZWlwdA=="), std::string::npos);  // the PDF's bytes
    EXPECT_EQ(download->body.find("gone.jpg"), std::string::npos);
}

TEST_F(TabEffectsTest, EachShortSoundIsSentWithItsOwnNumber) {
    button->Clicked.Add([&](platform::forms::Button&) {
        sounds->PlayKeyClickSound();
        sounds->PlayBeginSound();
        sounds->PlayEndSound();
        sounds->PlayMessageSound();
    });
    StreamReader one(head->Port(), headers, "tab-1");
    ASSERT_TRUE(PumpUntil([&] { return one.Has("event: render"); }));
    Tap("tab-1");
    // The button's own save sound first.
    ASSERT_TRUE(PumpUntil([&] { return one.Has(SoundCommand(1003)); }));
    std::vector<int> numbers;
    for (const auto& data : one.Data("cmd")) numbers.push_back(nlohmann::json::parse(data).at("n").get<int>());
    EXPECT_EQ(numbers, (std::vector<int>{1329, 1103, 1110, 1115, 1003}));
}

// A mail's message file copies its attachments: it stays only until its
// tab has it, so the drafts folder holds the latest one at most, and none
// when no tab took it.
TEST_F(TabEffectsTest, OnlyTheLatestMailDraftStaysAndNoneThatNoTabTook) {
    auto links = std::make_shared<kelo::head::LinkOpener>(head->Effects());
    kelo::head::EmailComposerService mail(head->Effects(), links);
    const auto drafts = Personal() / kelo::head::EmailComposerService::DraftFolder;
    const auto count = [&] {
        std::size_t files = 0;
        if (std::filesystem::exists(drafts))
            for (const auto& entry : std::filesystem::directory_iterator(drafts)) files += entry.is_regular_file();
        return files;
    };
    button->Clicked.Add([&](platform::forms::Button&) {
        for (const char* subject : {"First", "Second"})
            EXPECT_TRUE(mail.ComposeEmail(subject, "", false, {"fuel@example.org"}, {}, {}, {}));
    });
    {
        StreamReader one(head->Port(), headers, "tab-1");
        ASSERT_TRUE(PumpUntil([&] { return one.Has("event: render"); }));
        Tap("tab-1");
        ASSERT_TRUE(PumpUntil([&] { return one.Data("cmd").size() >= 3; }));
    }
    EXPECT_EQ(count(), 1u);

    // The tab's stream has closed: no tab takes the next one.
    ASSERT_TRUE(PumpUntil([&] { return !mail.ComposeEmail("Third", "", false, {"fuel@example.org"}, {}, {}, {}); }));
    EXPECT_EQ(count(), 0u);
}

} // namespace
