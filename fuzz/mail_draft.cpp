// Texts that reach the message file from records and file names, any bytes
// at all: the writer ends, keeps every line and encoded word within the
// limits mail programs read, and what it encodes decodes to well-formed
// UTF-8 that is the text itself whenever the text was well-formed.
//
// The input is the subject, the body and an attachment's name at once.

#include "FuzzCheck.h"

#include "head/app/MailDraft.h"

#include "platform/core/Utf8.h"

#include <chrono>
#include <string>

using kelo::fuzz::Require;

namespace {

std::string FromBase64(std::string_view text) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const auto value = alphabet.find(c);
        if (value == std::string_view::npos) continue;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8) & 0xFF);
    }
    return out;
}

std::string WithoutControls(std::string_view text) {
    std::string out;
    for (const unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(kelo::fuzz::AsText(data, size));
    kelo::head::MailDraft draft;
    draft.To = {"owner@example.org"};
    draft.Subject = text;
    draft.Body = text;
    draft.Attachments = {{text, "image/jpeg", "bytes"}};
    const std::string eml = kelo::head::WriteEml(draft, "=_kelo_fuzz", std::chrono::system_clock::time_point{});

    // Bounded output: each input byte becomes a few bytes at most, in every place it goes.
    Require(eml.size() <= 1024 + 40 * size, "the message grows beyond its texts");
    std::size_t start = 0;
    std::string subject;
    bool inSubject = false;
    while (start < eml.size()) {
        const auto end = eml.find("\r\n", start);
        Require(end != std::string::npos, "a line without CRLF");
        const std::string_view line(eml.data() + start, end - start);
        Require(line.find_first_of("\r\n") == std::string_view::npos, "a bare CR or LF", line);
        Require(line.size() <= 78, "a line over 78 characters", line);
        if (line.starts_with("Subject: ")) inSubject = true;
        else if (!line.starts_with(" ")) inSubject = false;
        if (inSubject) subject += std::string(line.substr(line.starts_with(" ") ? 1 : 9));
        start = end + 2;
    }

    // The subject: itself when short ASCII, else encoded words of 75 at most.
    std::string decoded;
    if (!subject.starts_with("=?UTF-8?B?")) {
        decoded = subject;
    } else {
        for (std::size_t at = 0; at < subject.size();) {
            Require(subject.compare(at, 10, "=?UTF-8?B?") == 0, "rubbish between encoded words", subject);
            const auto close = subject.find("?=", at + 10);
            Require(close != std::string::npos && close + 2 - at <= 75, "an encoded word over 75 characters",
                    subject);
            const std::string piece = FromBase64(subject.substr(at + 10, close - at - 10));
            Require(platform::core::Utf8::IsValid(piece), "an encoded word that cuts a character", subject);
            decoded += piece;
            at = close + 2;
        }
    }
    Require(platform::core::Utf8::IsValid(decoded), "a subject that is no UTF-8", subject);
    if (platform::core::Utf8::IsValid(text))
        Require(decoded == WithoutControls(text), "the subject reads back otherwise", subject);
    return 0;
}
