// The unsent message file, read back part by part: its lines, headers,
// encoded words, file names and base64 bodies; and the attachments' types.
#include "head/app/MailDraft.h"

#include "head/app/EmailComposerService.h"

#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using kelo::head::MailDraft;

// Gathers six bits from each letter and gives out a byte as soon as eight are waiting. Characters
// outside the alphabet are skipped, so line ends and the padding '=' need no care: "TWFu" gives
// 19, 22, 5 and 46, and from them "Man"; "TQ==" gives "M".
std::string FromBase64(std::string_view text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const auto value = alphabet.find(c);
        if (value == std::string::npos) continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if ((count += 6) >= 8) out += static_cast<char>((bits >> (count -= 8)) & 0xFF);
    }
    return out;
}

// Gives one piece more than there are separators, empty ones included: "a\r\nb\r\n" gives "a", "b"
// and "". The separator must not be empty, since its length is what moves the search on.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (auto next = text.find(separator); next != std::string::npos; next = text.find(separator, at)) {
        pieces.push_back(text.substr(at, next - at));
        at = next + separator.size();
    }
    pieces.push_back(text.substr(at));
    return pieces;
}

// A part's headers (unfolded, by name) and its body.
struct Part {
    std::map<std::string, std::string> headers;
    std::string body;
};

// The first blank line ends the headers. Without one, find gives npos, the whole text is read as
// headers and the body stays empty.
Part ReadPart(const std::string& text) {
    const auto end = text.find("\r\n\r\n");
    Part part;
    if (end != std::string::npos) part.body = text.substr(end + 4);
    std::string last;
    for (const auto& line : Split(text.substr(0, end), "\r\n")) {
        // An empty line has no colon: npos + 2 wraps round to 1, and substr from there on an empty
        // string would throw.
        if (line.empty()) continue;
        // A folded line goes on with the header before it. Its leading space is kept and just the
        // line end is gone, so the value reads as if it stood on one line.
        if (line.starts_with(" ")) {
            part.headers[last] += line;
        } else {
            last = line.substr(0, line.find(':'));
            part.headers[last] = line.substr(line.find(':') + 2);
        }
    }
    return part;
}

// The text of a header made of encoded words.
std::string Decoded(const std::string& header) {
    std::string text;
    // The marker is ten characters long, hence the 10s. Base64 has no question mark, so the next
    // "?=" ends the word. What stands between two words is dropped, as a mail reader drops the
    // space that folding puts there.
    for (std::size_t at = header.find("=?UTF-8?B?"); at != std::string::npos; at = header.find("=?UTF-8?B?", at)) {
        const auto end = header.find("?=", at + 10);
        text += FromBase64(header.substr(at + 10, end - at - 10));
        at = end;
    }
    return text;
}

TEST(MailDraftTest, MessageFileReadsBackPartByPart) {
    MailDraft draft;
    draft.To = {"fuel@example.org", "b@example.org"};
    draft.Cc = {"copy@example.org"};
    draft.Subject = "Quittung für den Ölwechsel im März, mit allen Belegen und Fotos\r\nBcc: x@example.org";
    draft.Body = "Hallo,\nanbei die Belege.\n";
    // 7 and 256 share no factor, so any 256 bytes in a row take all 256 values, zero, CR and LF
    // among them; i = 37 gives 259, stored as 3.
    std::string picture(3000, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7);
    draft.Attachments = {{"Ölwechsel März.jpg", "image/jpeg", picture}, {"receipt.pdf", "application/pdf", "%PDF-1.4"}};
    const std::string boundary = "=_kelo_1234";
    // Boundary and time are passed in, so the expected text can be fixed: second 1798000000 is day
    // 20810 since 1970 plus 16000 seconds, which is 04:26:40 UTC.
    const auto eml = kelo::head::WriteEml(draft, boundary, std::chrono::system_clock::time_point(std::chrono::seconds(1798000000)));

    // CRLF line ends only, no line over 78 characters.
    for (const auto& line : Split(eml, "\r\n")) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_LE(line.size(), 78u) << line;
    }
    // The line break before a boundary belongs to the boundary and is cut off with it. Three
    // boundaries open a part and the fourth closes the message, which leaves "--" and a line end
    // as the last piece.
    const auto parts = Split(eml, "\r\n--" + boundary);
    ASSERT_EQ(parts.size(), 5u);  // the headers, the body, two attachments, the end
    EXPECT_EQ(parts.back(), "--\r\n");

    const auto top = ReadPart(parts[0]);
    EXPECT_EQ(top.headers.at("Date"), "Wed, 23 Dec 2026 04:26:40 +0000");
    EXPECT_EQ(top.headers.at("To"), "fuel@example.org, b@example.org");
    EXPECT_EQ(top.headers.at("Cc"), "copy@example.org");
    EXPECT_EQ(top.headers.count("Bcc"), 0u) << "a subject made a header";
    // The line break is taken out and no space put in its place, hence "FotosBcc" in one word.
    EXPECT_EQ(Decoded(top.headers.at("Subject")),
              "Quittung für den Ölwechsel im März, mit allen Belegen und FotosBcc: x@example.org");
    EXPECT_EQ(top.headers.at("MIME-Version"), "1.0");
    EXPECT_EQ(top.headers.at("X-Unsent"), "1");
    EXPECT_EQ(top.headers.at("Content-Type"), "multipart/mixed; boundary=\"" + boundary + "\"");

    const auto body = ReadPart(parts[1].substr(2));
    EXPECT_EQ(body.headers.at("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(body.headers.at("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(FromBase64(body.body), "Hallo,\r\nanbei die Belege.\r\n");

    const auto photo = ReadPart(parts[2].substr(2));
    // A name beyond ASCII is percent-coded from its UTF-8 bytes: Ö is C3 96, ä is C3 A4 and the
    // space 20. The plain receipt.pdf below stays in quotes instead.
    EXPECT_EQ(photo.headers.at("Content-Type"), "image/jpeg; name*=UTF-8''%C3%96lwechsel%20M%C3%A4rz.jpg");
    EXPECT_EQ(photo.headers.at("Content-Disposition"), "attachment; filename*=UTF-8''%C3%96lwechsel%20M%C3%A4rz.jpg");
    EXPECT_EQ(FromBase64(photo.body), picture);
    const auto pdf = ReadPart(parts[3].substr(2));
    EXPECT_EQ(pdf.headers.at("Content-Disposition"), "attachment; filename=\"receipt.pdf\"");
    EXPECT_EQ(FromBase64(pdf.body.substr(0, pdf.body.find("\r\n"))), "%PDF-1.4");
}

TEST(MailDraftTest, IllFormedTextsAreRepairedAndEveryEncodedWordStaysShort) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Stray bytes are replaced one by one, but the beginning of a character that is cut short
    // counts once: F0 9F 9A, three bytes of four, gives a single mark.
    const struct {
        const char* what;
        std::string subject;
        std::string readBack;
    } cases[] = {
        // Once the writer stepped back to where it started, for ever.
        {"a and 39 continuation bytes", "a" + std::string(39, '\x80'), "a" + [&] {
             std::string out;
             for (int i = 0; i < 39; ++i) out += replacement;
             return out;
         }()},
        {"continuation bytes first", "\x80\x80\xC3\x96l", replacement + replacement + "\xC3\x96l"},
        {"bytes that lead nothing", std::string(50, '\xFF'), [&] {
             // FF occurs nowhere in UTF-8. The fifty marks take 150 bytes, more than one encoded
             // word can hold, so the subject has to be spread over several.
             std::string out;
             for (int i = 0; i < 50; ++i) out += replacement;
             return out;
         }()},
        {"a character cut at the end", "Beleg \xF0\x9F\x9A", "Beleg " + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailDraft draft;
        draft.Subject = c.subject;
        draft.Body = c.subject;
        const auto eml = kelo::head::WriteEml(draft, "=_kelo_1", std::chrono::system_clock::time_point{});
        const auto top = ReadPart(Split(eml, "\r\n--=_kelo_1")[0]);
        const std::string& subject = top.headers.at("Subject");
        EXPECT_EQ(Decoded(subject), c.readBack);
        for (std::size_t at = subject.find("=?"); at != std::string::npos; at = subject.find("=?", at + 2)) {
            // 75 is the mail standard's limit for an encoded word with its markers. The markers
            // take twelve characters, and the 63 left hold fifteen groups of four letters, or 45
            // bytes of text.
            EXPECT_LE(subject.find("?=", at + 10) + 2 - at, 75u) << subject;
        }
        const auto body = ReadPart(Split(eml, "\r\n--=_kelo_1")[1].substr(2));
        EXPECT_EQ(FromBase64(body.body), c.readBack);
    }
}

TEST(MailDraftTest, ALongFileNameIsContinuedOverLinesOfWholeCharacters) {
    std::string name;
    for (int i = 0; i < 12; ++i) name += "Ölwechsel ";
    name += "März.jpg";
    MailDraft draft;
    // The second name is plain ASCII but 94 characters long, so it has to be continued over lines
    // too.
    draft.Attachments = {{name, "image/jpeg", "bytes"}, {std::string(90, 'r') + ".pdf", "application/pdf", "%PDF"}};
    const auto eml = kelo::head::WriteEml(draft, "=_kelo_1", std::chrono::system_clock::time_point{});
    for (const auto& line : Split(eml, "\r\n")) EXPECT_LE(line.size(), 78u) << line;
    const auto parts = Split(eml, "\r\n--=_kelo_1");
    ASSERT_EQ(parts.size(), 5u); // the headers, the body, two attachments, the end
    // The pieces, percent-decoded and joined, are the name; each ends on a character.
    const auto nameOf = [](const std::string& header, const std::string& parameter) {
        std::string joined;
        for (int index = 0;; ++index) {
            const std::string start = parameter + "*" + std::to_string(index) + "*=" + (index == 0 ? "UTF-8''" : "");
            const auto at = header.find(start);
            if (at == std::string::npos) break;
            const auto end = header.find(';', at);
            std::string piece;
            const std::string encoded = header.substr(at + start.size(), end == std::string::npos ? std::string::npos
                                                                                                  : end - at - start.size());
            for (std::size_t i = 0; i < encoded.size(); ++i) {
                if (encoded[i] == '%') {
                    piece += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    piece += encoded[i];
                }
            }
            // A cut between C3 and 96 would still join to the right name, so validity is checked
            // piece by piece.
            EXPECT_TRUE(platform::core::Utf8::IsValid(piece)) << "a piece cuts a character: " << encoded;
            joined += piece;
        }
        return joined;
    };
    const auto photo = ReadPart(parts[2].substr(2));
    EXPECT_EQ(nameOf(photo.headers.at("Content-Type"), "name"), name);
    EXPECT_EQ(nameOf(photo.headers.at("Content-Disposition"), "filename"), name);
    const auto pdf = ReadPart(parts[3].substr(2));
    EXPECT_EQ(nameOf(pdf.headers.at("Content-Disposition"), "filename"), std::string(90, 'r') + ".pdf");
}

TEST(MailDraftTest, AttachmentTypesByExactExtension) {
    using kelo::head::EmailComposerService;
    // The extension must match letter for letter, so "PNG" in capitals gets the default. An empty
    // path gets an empty type, not the default, and the Office formats count as the zip archives
    // they are.
    const std::map<std::string, std::string> cases{
        {"", ""},
        {"/docs/notes", EmailComposerService::DefaultMimeType},
        {"/docs/photo.png", "image/png"},
        {"/docs/photo.PNG", EmailComposerService::DefaultMimeType},
        {"/docs/photo.jpg", "image/jpeg"},
        {"/docs/photo.jpeg", "image/jpeg"},
        {"/docs/photo.JPEG", EmailComposerService::DefaultMimeType},
        {"/docs/clip.mp4", "video/mp4"},
        {"/docs/bill.pdf", "application/pdf"},
        {"/docs/a/../letter.docx", "application/zip"},
        {"/docs/sheet.xlsx", "application/zip"},
        {"/docs/slides.pptx", "application/zip"},
        {"/docs/all.zip", "application/zip"},
        {"/docs/page.htm", "text/html"},
        {"/docs/page.html", "text/html"},
        {"/docs/notes.txt", EmailComposerService::DefaultMimeType},
        {"/docs/archive.tar.gz", EmailComposerService::DefaultMimeType},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(EmailComposerService::GetMimeType(path), type) << path;
}

} // namespace
