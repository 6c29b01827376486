#include "head/app/MailDraft.h"

#include "head/app/LinkOpener.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace kelo::head {

namespace {

// What may stand in an address part of a mailto: link besides the
// unreserved characters.
constexpr std::string_view AddressKeeps = "@!$'*+";

std::string WithCrlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string Base64(std::string_view bytes) {
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(chunk >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Base64 in lines of 76, as a MIME body.
std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string out;
    for (std::size_t at = 0; at < encoded.size(); at += 76) out += encoded.substr(at, 76) + "\r\n";
    return out;
}

std::string WithoutControls(std::string_view text) {
    std::string out;
    for (const unsigned char c : text)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

// A text for a part that says it is UTF-8: well-formed, so that it can be
// cut on character boundaries, and without control characters.
std::string CleanText(std::string_view text) { return WithoutControls(platform::core::Utf8::Repaired(text)); }

bool IsPlainAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// A header's text: as it is when it is short ASCII, else as encoded words of
// 64 characters at most (a line of them stays within 76) on folded lines,
// each holding whole characters.
std::string HeaderText(std::string_view text) {
    const std::string clean = CleanText(text);
    if (IsPlainAscii(clean) && clean.size() <= 60 && clean.find("=?") == std::string::npos) return clean;
    std::string out;
    std::size_t at = 0;
    while (at < clean.size()) {
        // Well-formed text: at most three bytes back to a character's start.
        std::size_t end = std::min(clean.size(), at + 39);
        while (end < clean.size() && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(clean).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string AddressList(const std::vector<std::string>& addresses) {
    std::string out;
    for (const auto& address : addresses) {
        const std::string clean = WithoutControls(address);
        if (clean.empty()) continue;
        if (!out.empty()) out += ",\r\n ";
        out += clean;
    }
    return out;
}

// name="plain" for a plain name, else the RFC 2231 form name*=UTF-8''…;
// a name too long for one line in RFC 2231 continuations (name*0*=UTF-8''…;
// name*1*=…), each on its own line and holding whole characters.
std::string NameParameter(std::string_view parameter, std::string_view name) {
    constexpr std::size_t LineRoom = 76; // after the folding blank, before the ";"
    constexpr std::size_t PieceRoom = 48;
    const std::string clean = CleanText(name);
    const std::string p(parameter);
    if (IsPlainAscii(clean) && clean.find_first_of("\"\\") == std::string::npos && p.size() + clean.size() + 3 <= LineRoom)
        return p + "=\"" + clean + "\"";
    if (const std::string encoded = PercentEncode(clean); p.size() + 9 + encoded.size() <= LineRoom)
        return p + "*=UTF-8''" + encoded;
    std::string out;
    std::size_t at = 0;
    for (int index = 0; at < clean.size(); ++index) {
        std::string piece;
        while (at < clean.size()) {
            const auto lead = static_cast<unsigned char>(clean[at]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const std::string character = PercentEncode(std::string_view(clean).substr(at, length));
            if (!piece.empty() && piece.size() + character.size() > PieceRoom) break;
            piece += character;
            at += length;
        }
        if (!out.empty()) out += ";\r\n ";
        out += p + "*" + std::to_string(index) + "*=" + (index == 0 ? "UTF-8''" : "") + piece;
    }
    return out;
}

// RFC 5322's date, in UTC and in English whatever the culture.
std::string MailDate(std::chrono::system_clock::time_point date) {
    constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[static_cast<std::size_t>(utc.tm_wday)],
                  utc.tm_mday, months[static_cast<std::size_t>(utc.tm_mon)], utc.tm_year + 1900, utc.tm_hour,
                  utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace

std::string MailtoLink(const std::vector<std::string>& to, std::string_view subject, std::string_view body) {
    std::string link = "mailto:";
    for (std::size_t i = 0; i < to.size(); ++i) link += (i ? "," : "") + PercentEncode(to[i], AddressKeeps);
    char separator = '?';
    if (!subject.empty()) {
        link += separator + std::string("subject=") + PercentEncode(subject);
        separator = '&';
    }
    if (!body.empty()) link += separator + std::string("body=") + PercentEncode(WithCrlf(body));
    return link;
}

std::string WriteEml(const MailDraft& draft, std::string_view boundary, std::chrono::system_clock::time_point date) {
    const std::string b(boundary);
    std::string eml = "Date: " + MailDate(date) + "\r\n";
    if (const auto to = AddressList(draft.To); !to.empty()) eml += "To: " + to + "\r\n";
    if (const auto cc = AddressList(draft.Cc); !cc.empty()) eml += "Cc: " + cc + "\r\n";
    eml += "Subject: " + HeaderText(draft.Subject) + "\r\n";
    eml += "MIME-Version: 1.0\r\nX-Unsent: 1\r\n";
    eml += "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
    eml += "--" + b + "\r\n";
    eml += std::string("Content-Type: ") + (draft.BodyIsHtml ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    eml += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(WithCrlf(platform::core::Utf8::Repaired(draft.Body)));
    for (const auto& attachment : draft.Attachments) {
        eml += "--" + b + "\r\n";
        eml += "Content-Type: " + WithoutControls(attachment.MimeType) + ";\r\n " + NameParameter("name", attachment.FileName) + "\r\n";
        eml += "Content-Disposition: attachment;\r\n " + NameParameter("filename", attachment.FileName) + "\r\n";
        eml += "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(attachment.Content);
    }
    eml += "--" + b + "--\r\n";
    return eml;
}

} // namespace kelo::head
