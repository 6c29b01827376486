#include "ServerFixture.h"

#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/StaticAssets.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using platform::web::FileKind;
using platform::web::UploadedFile;
using platform::web::UploadLimits;

// Real file signatures followed by filler: 64 bytes for the JPEG and 68 for the PNG. Both must
// stay under the 100 bytes that the upload test allows for a file.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j');
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(60, 'p');

class UserFilesTest : public testsupport::ServerFixture {
protected:
    // The order matters: signing in needs a running server, and the cookie is cut out of the
    // headers that signing in gives. The downloads below send the cookie alone, as a browser does
    // for an image or a link.
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
        headers = SignedInHeaders();
        cookie = {{"Cookie", headers.find("Cookie")->second}};
    }

    std::filesystem::path Write(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Sends the full signed-in headers, unlike the downloads, which get by with the cookie.
    httplib::Result Upload(const std::string& pick, const httplib::MultipartFormDataItems& items) {
        return Client().Post(("/upload/" + pick).c_str(), headers, items);
    }

    // The response's head and body as they came over the connection.
    std::string RawGet(const std::string& path) {
        // Asks the server to close the connection after the answer, which marks the end of what
        // Receive collects.
        testsupport::RawConnection connection(server->Port());
        connection.Send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port())
                        + "\r\nCookie: " + cookie.find("Cookie")->second + "\r\nConnection: close\r\n\r\n");
        return connection.Receive();
    }

    httplib::Headers headers;
    httplib::Headers cookie;
};

TEST_F(UserFilesTest, FilesAreServedByCapabilityWithRangesAndSafeHeaders) {
    std::string content(1000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
    // Replaces as many bytes as it puts in, so the length stays 1000, the total that Content-Range
    // shows below.
    content.replace(0, kPng.size(), kPng);
    const auto path = Write(SharedFolder() / "photos" / "p.png", content);
    // The name tests both forms in the header. In the plain one, each byte that can't stand there
    // becomes an underscore: two for "ä" (C3 A4) and one for each quote. The encoded one keeps
    // them as %C3%A4 and %22.
    const auto id = server->Files().Register(path, "Wagen ä \"1\".png");

    const auto whole = Client().Get("/f/" + id, cookie);
    ASSERT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, content);
    EXPECT_EQ(whole->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(whole->get_header_value("Content-Security-Policy"), "sandbox");
    // Read off the wire: the test client decodes percent signs in header values.
    EXPECT_NE(RawGet("/f/" + id).find("\r\nContent-Disposition: inline; filename=\"Wagen __ _1_.png\"; "
                                      "filename*=UTF-8''Wagen%20%C3%A4%20%221%22.png\r\n"),
              std::string::npos);

    auto rangeHeaders = cookie;
    // Both ends count, so 10-19 is ten bytes. The request also puts a name after the id; it isn't
    // the registered display name, and the file is found all the same.
    rangeHeaders.emplace("Range", "bytes=10-19");
    const auto part = Client().Get("/f/" + id + "/p.png", rangeHeaders);
    ASSERT_EQ(part->status, 206);
    EXPECT_EQ(part->body, content.substr(10, 10));
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 10-19/1000");

    auto cached = cookie;
    // The tag comes from the full answer above, so the browser's copy is current and 304 spares
    // the body.
    cached.emplace("If-None-Match", whole->get_header_value("ETag"));
    EXPECT_EQ(Client().Get("/f/" + id, cached)->status, 304);

    // Content the server does not recognise is only ever downloaded, and
    // markup is only ever text.
    const auto blob = server->Files().Register(Write(SharedFolder() / "x.bin", std::string("\xFF\0<html>", 8)), "x.bin");
    // This content has a byte FF and a NUL before its "<html>", which must not be enough to have
    // it shown as a page.
    const auto unknown = Client().Get("/f/" + blob, cookie);
    EXPECT_EQ(unknown->get_header_value("Content-Type"), "application/octet-stream");
    // Searching backwards from position 0 can match at the start alone, so this is a test for a
    // prefix.
    EXPECT_EQ(unknown->get_header_value("Content-Disposition").rfind("attachment;", 0), 0u);
    const auto page = server->Files().Register(Write(SharedFolder() / "x.html", "<script>alert(1)</script>"), "x.html");
    EXPECT_EQ(Client().Get("/f/" + page, cookie)->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    const auto event = server->Files().Register(
        Write(SharedFolder() / "service.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"), "service.ics");
    EXPECT_EQ(Client().Get("/f/" + event, cookie)->get_header_value("Content-Type"), "text/calendar; charset=utf-8")
        << "a calendar takes an event it is given as one";

    EXPECT_EQ(Client().Get("/f/" + id)->status, 401) << "without a session";
    // The id worked with this cookie until now, so the 404 that follows comes from the revoking.
    server->Files().Revoke(id);
    EXPECT_EQ(Client().Get("/f/" + id, cookie)->status, 404) << "revoked";
}

// One range at most, and none on assets: a header of many ranges must not
// multiply the answer, and a range past the end is refused with 416.
// An id names the file it was made for, while the screen shows it; a
// download's id is good for one fetch.
TEST_F(UserFilesTest, AnIdServesOnlyItsOwnFileWhileShownAndADownloadOnce) {
    auto& files = server->Files();
    const auto path = Write(SharedFolder() / "bill.pdf", "%PDF-1.4 first");
    const auto shown = files.Register(path, "bill.pdf");
    const auto other = files.Register(path, "bill.pdf");
    // Three ids for one path: each registration stands for itself, so one can end while the others
    // go on.
    const auto download = files.Register(path, "bill.pdf", true, platform::web::CapabilityRegistry::Use::Once);
    const auto status = [&](const std::string& id) { return Client().Get("/f/" + id, cookie)->status; };

    // Ends the ids that aren't in the list. The one made for a single fetch is exempt, because it
    // was never part of the screen.
    files.RetainShown({shown});
    EXPECT_EQ(status(other), 404) << "left the screen";
    EXPECT_EQ(status(download), 200) << "a download is not on the screen";
    EXPECT_EQ(status(download), 404) << "and is fetched once";

    // The id is still among the retained ones and the path exists again, so the 404 below shows
    // that the id is tied to the file itself and not to its path.
    std::filesystem::remove(path);
    Write(path, "%PDF-1.4 a new file under the old name");
    EXPECT_EQ(status(shown), 404) << "the old id does not serve the new file";
}

TEST_F(UserFilesTest, ARangeIsOnePartOfTheFileOrRefusedAndAssetsIgnoreRanges) {
    std::string content(1000, 'x');
    content.replace(0, kPng.size(), kPng);
    const auto id = server->Files().Register(Write(SharedFolder() / "p.png", content), "p.png");
    // 501 ranges that each ask for the whole file. If they were honoured, a request of about 1,500
    // characters would draw some 501,000 bytes.
    std::string many = "bytes=0-";
    for (int i = 0; i < 500; ++i) many += ",0-";

    // Offset and length give the part of the content expected as the body; they aren't looked at
    // for a 416.
    struct Case {
        std::string range;
        int status;
        std::string contentRange;
        std::size_t offset, length;
    };
    // The last byte is number 999. An end beyond it is cut back, and "-10" means the last ten
    // bytes, so both give 990-999. A suffix longer than the file gives all of it, still as 206. A
    // start at 1000 or an empty suffix has no byte to give and gets 416. Several ranges are
    // ignored: the whole file comes with 200 and no Content-Range.
    const std::vector<Case> cases = {
        {"bytes=990-2000", 206, "bytes 990-999/1000", 990, 10},
        {"bytes=-10", 206, "bytes 990-999/1000", 990, 10},
        {"bytes=-5000", 206, "bytes 0-999/1000", 0, 1000},
        {"bytes=999999999-", 416, "bytes */1000", 0, 0},
        {"bytes=1000-", 416, "bytes */1000", 0, 0},
        {"bytes=-0", 416, "bytes */1000", 0, 0},
        {many, 200, "", 0, 1000},
        {"bytes=0-1,5-6", 200, "", 0, 1000},
    };
    for (const auto& c : cases) {
        auto request = cookie;
        request.emplace("Range", c.range);
        const auto answer = Client().Get("/f/" + id, request);
        // Keeps the long header of 501 ranges out of the failure messages.
        const auto label = c.range.substr(0, 40);
        ASSERT_TRUE(answer) << label;
        EXPECT_EQ(answer->status, c.status) << label;
        EXPECT_EQ(answer->get_header_value("Content-Range"), c.contentRange) << label;
        if (c.status != 416) EXPECT_EQ(answer->body, content.substr(c.offset, c.length)) << label;
        else EXPECT_LT(answer->body.size(), 100u) << label;
    }

    // A range of an older version of the file is not applied to this one.
    auto stale = cookie;
    stale.emplace("Range", "bytes=0-9");
    // The tag isn't the file's, so the range is dropped and the whole file is sent, which keeps a
    // browser from joining parts of two versions.
    stale.emplace("If-Range", "\"old\"");
    EXPECT_EQ(Client().Get("/f/" + id, stale)->status, 200);

    const auto asset = server->Assets().Add("site.css", std::string(1000, 'c'), "text/css");
    // The asset is fetched at the address that Add returned and without a cookie, so assets need
    // no session.
    const auto whole = Client().Get(asset, {{"Range", many}});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body.size(), 1000u);
}

TEST_F(UserFilesTest, NoPathOutsideTheRegisteredFilesIsReachable) {
    Write(DataFolder() / "secret.txt", "secret");
    const auto id = server->Files().Register(Write(SharedFolder() / "a.jpg", kJpeg), "a.jpg");
    // An id of the right length that was never given out, ways to climb out of /f/ in plain and
    // percent-encoded form, an id one character short, and the folder asked for directly. All must
    // look alike from outside: 404, with no hint that the file exists.
    const std::vector<std::string> paths = {
             "/f/" + std::string(32, '0'),
             "/f/" + id + "/../../data/secret.txt",
             "/f/../data/secret.txt",
             "/f/%2e%2e/data/secret.txt",
             "/f/%2E%2E%2Fdata%2Fsecret.txt",
             "/f/" + id.substr(0, 31),
             "/data/secret.txt",
         };
    for (const auto& path : paths) {
        const auto response = Client().Get(path, cookie);
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 404) << path;
    }

    auto& files = server->Files();
    EXPECT_THROW(files.Register(DataFolder() / "secret.txt", "s"), platform::core::ArgumentException);
    // This path begins with the shared folder's name and yet leads out of it, so comparing the
    // beginnings of the texts would not be enough.
    EXPECT_THROW(files.Register(SharedFolder() / ".." / "data" / "secret.txt", "s"), platform::core::ArgumentException);
    EXPECT_THROW(files.Register(SharedFolder(), "s"), platform::core::ArgumentException);
    // From here on the path has no ".." that leads out; the link does it, so links must be
    // resolved before the place is judged.
    std::filesystem::create_directory_symlink(DataFolder(), SharedFolder() / "link");
    EXPECT_THROW(files.Register(SharedFolder() / "link" / "secret.txt", "s"), platform::core::ArgumentException);
    EXPECT_THROW(files.Register(SharedFolder() / "missing" / ".." / "link" / "secret.txt", "s"),
                 platform::core::ArgumentException);

    // A folder swapped for a link after registering does not lead out either.
    const auto later = files.Register(Write(SharedFolder() / "sub" / "secret.txt", "fine"), "s");
    std::filesystem::remove_all(SharedFolder() / "sub");
    // The link leads to a folder that holds a file of the same name, secret.txt. A plain open of
    // the registered path would therefore succeed and return the secret.
    std::filesystem::create_directory_symlink(DataFolder(), SharedFolder() / "sub");
    EXPECT_EQ(Client().Get("/f/" + later, cookie)->status, 404);
}

TEST_F(UserFilesTest, AnUploadIsSniffedLimitedAndStoredUnderAGeneratedName) {
    std::vector<std::vector<UploadedFile>> delivered;
    // At most two files, of at most 100 bytes each. The limit is not for the sum: the accepted
    // upload below brings 64 + 68 = 132 bytes.
    server->ExpectUpload("pick-1", UploadLimits{2, 100, {FileKind::Jpeg, FileKind::Png}},
                         [&](std::vector<UploadedFile> files) { delivered.push_back(std::move(files)); });

    // All of these go to the same pick that later accepts a good upload, so a refusal must not use
    // it up. The first file has 164 bytes; the third and fourth call themselves JPEG, but their
    // content doesn't bear it out.
    const struct {
        const char* what;
        httplib::MultipartFormDataItems items;
        int status;
    } refused[] = {
        {"too large", {{"file", kJpeg + std::string(100, 'x'), "big.jpg", "image/jpeg"}}, 413},
        {"too many", {{"f", kJpeg, "1.jpg", "image/jpeg"}, {"f", kJpeg, "2.jpg", "image/jpeg"}, {"f", kPng, "3.png", "image/png"}}, 413},
        {"claims to be a JPEG", {{"file", "%PDF-1.4 not a picture", "a.jpg", "image/jpeg"}}, 415},
        {"too short to tell", {{"file", "\xFF\xD8", "a.jpg", "image/jpeg"}}, 415},
        {"a plain field", {{"note", "hello", "", ""}}, 400},
    };
    for (const auto& c : refused) {
        const auto response = Upload("pick-1", c.items);
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, c.status) << c.what;
    }
    EXPECT_EQ(Upload("pick-2", {{"file", kJpeg, "a.jpg", "image/jpeg"}})->status, 404) << "no such pick";

    // Nothing the browser claims is taken over: the folders and the control character go from the
    // name, leaving "Holiday.jpeg", and the declared PDF type gives way to the JPEG found in the
    // content. The second name has its folders in Windows form.
    const auto accepted = Upload("pick-1", {{"f", kJpeg, "../../Holiday\x01.jpeg", "application/pdf"},
                                            {"f", kPng, "C:\\photos\\scan.png", "image/png"}});
    ASSERT_EQ(accepted->status, 201);
    // The files are handed over while the test pumps, so the 201 can be here before the callback
    // has run.
    ASSERT_TRUE(PumpUntil([&] { return !delivered.empty(); }));
    ASSERT_EQ(delivered[0].size(), 2u);
    const auto& first = delivered[0][0];
    EXPECT_EQ(first.kind, FileKind::Jpeg);
    EXPECT_EQ(first.displayName, "Holiday.jpeg");
    EXPECT_EQ(first.size, kJpeg.size());
    // The stored name takes its extension from the kind that was found (".jpg"), not from the
    // ".jpeg" that was sent.
    EXPECT_EQ(first.path.parent_path(), DataFolder() / "incoming");
    EXPECT_EQ(first.path.extension(), ".jpg");
    EXPECT_EQ(delivered[0][1].displayName, "scan.png");
    EXPECT_EQ(delivered[0][1].path.extension(), ".png");
    std::ifstream in(first.path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kJpeg);

    // Nothing is left of the refused ones, and the pick is used up.
    std::size_t stored = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(DataFolder() / "incoming")) ++stored;
    // The two accepted files. A refused upload that left even a part behind would raise the count.
    EXPECT_EQ(stored, 2u);
    EXPECT_EQ(Upload("pick-1", {{"f", kJpeg, "a.jpg", "image/jpeg"}})->status, 404);
}

} // namespace

namespace {

using platform::web::ThumbnailReply;

// A server whose thumbnails are made by a stand-in that says what it was asked.
class ThumbnailRouteTest : public testsupport::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
        cookie = {{"Cookie", SignIn()}};
        photo = SharedFolder() / "photo.jpg";
        std::ofstream(photo, std::ios::binary) << kJpeg;
        id = server->Files().Register(photo, "photo.jpg");
    }
    void Configure(platform::web::HttpServer& configured) override {
        // Notes the file name and size of each call as "photo.jpg 300x200" and returns whatever
        // the test has put into reply.
        configured.SetThumbnails([this](int descriptor, const std::filesystem::path& file, int width, int height) {
            std::lock_guard lock(mutex);
            EXPECT_GE(descriptor, 0) << "the file comes open";
            asked.push_back(file.filename().string() + " " + std::to_string(width) + "x" + std::to_string(height));
            return reply;
        });
    }
    std::vector<std::string> Asked() {
        // Hands out a copy made under the lock, so the caller can compare it while requests go on.
        std::lock_guard lock(mutex);
        return asked;
    }

    std::mutex mutex;
    std::vector<std::string> asked;
    ThumbnailReply reply{ThumbnailReply::Kind::Image, "image/jpeg", "thumbnail bytes"};
    httplib::Headers cookie;
    std::filesystem::path photo;
    std::string id;
};

TEST_F(ThumbnailRouteTest, AThumbnailIsMadeForTheFileBehindTheCapabilityAndRevalidatedWithoutOne) {
    const auto made = Client().Get("/t/" + id + "?w=300&h=200", cookie);
    ASSERT_EQ(made->status, 200);
    EXPECT_EQ(made->body, "thumbnail bytes");
    EXPECT_EQ(made->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(Asked(), std::vector<std::string>{"photo.jpg 300x200"});

    auto revalidate = cookie;
    revalidate.emplace("If-None-Match", made->get_header_value("ETag"));
    EXPECT_EQ(Client().Get("/t/" + id + "?w=300&h=200", revalidate)->status, 304);
    EXPECT_EQ(Asked().size(), 1u) << "nothing made for a thumbnail the browser has";
    // Sends the tag of the 300x200 picture for one that is a pixel taller. The tag has to depend
    // on the size, or the browser would keep the wrong picture.
    EXPECT_EQ(Client().Get("/t/" + id + "?w=300&h=201", revalidate)->status, 200) << "another size, another tag";

    const struct {
        ThumbnailReply::Kind kind;
        int status;
    } failures[] = {
        {ThumbnailReply::Kind::Missing, 404},
        {ThumbnailReply::Kind::NotAPicture, 415},
        {ThumbnailReply::Kind::Busy, 503},
    };
    for (const auto& failure : failures) {
        {
            std::lock_guard lock(mutex);
            reply = {failure.kind, {}, {}};
        }
        const auto response = Client().Get("/t/" + id + "?w=10&h=10", cookie);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, failure.status);
        // A tag on a failure would let the browser ask whether it still holds, and go on showing
        // it once the picture could be made.
        EXPECT_EQ(response->has_header("ETag"), false);
        if (failure.status == 503) {
            EXPECT_EQ(response->get_header_value("Retry-After"), "1");
        }
    }
}

TEST_F(ThumbnailRouteTest, BadSizesUnknownCapabilitiesAndStrangersAreRefusedBeforeAnythingIsMade) {
    // Width and height must each be given once, as plain digits from 1 to 4096. "%2B5" arrives as
    // "+5" and is refused for its sign; the number of twenty nines doesn't fit 64 bits and must
    // not wrap round to a valid size.
    const struct {
        std::string query;
        int status;
    } cases[] = {
        {"", 400},
        {"?w=300", 400},
        {"?w=0&h=10", 400},
        {"?w=10&h=4097", 400},
        {"?w=-5&h=10", 400},
        {"?w=12a&h=10", 400},
        {"?w=1e3&h=10", 400},
        {"?w=%2B5&h=10", 400},
        {"?w=&h=10", 400},
        {"?w=99999999999999999999&h=10", 400},
        {"?w=10&w=20&h=10", 400},
        {"?w=1&h=1", 200},
        {"?w=4096&h=4096", 200},
    };
    for (const auto& c : cases) {
        const auto response = Client().Get("/t/" + id + c.query, cookie);
        ASSERT_TRUE(response) << c.query;
        EXPECT_EQ(response->status, c.status) << c.query;
    }
    EXPECT_EQ(Asked().size(), 2u);

    EXPECT_EQ(Client().Get("/t/" + std::string(32, '0') + "?w=10&h=10", cookie)->status, 404);
    EXPECT_EQ(Client().Get("/t/" + id + "?w=10&h=10")->status, 401) << "without a session";
    std::filesystem::remove(photo);
    EXPECT_EQ(Client().Get("/t/" + id + "?w=10&h=10", cookie)->status, 404) << "the file is gone";
    EXPECT_EQ(Asked().size(), 2u);
}

} // namespace
