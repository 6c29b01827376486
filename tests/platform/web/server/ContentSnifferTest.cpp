/*
 * Checks that file kinds are told from leading bytes alone, using hand-built heads. Le writes the
 * number fields of ZipEntry, while Ftyp writes its own size in the opposite byte order. The single
 * test joins these pieces with literal heads in a table, cuts each to kSniffBytes and compares the
 * kind found with the row's.
 */
#include "platform/web/server/ContentSniffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::web::FileKind;
using platform::web::kSniffBytes;
using platform::web::SniffFileKind;

// Lowest byte first, as ZIP stores numbers: Le(400, 2) gives 0x90 0x01, since 400 is 0x190. Bytes
// above the asked width are dropped.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A ZIP local file header with its name and some stored data; flags 8 says
// that the sizes follow the data.
std::string ZipEntry(const std::string& name, std::size_t dataBytes, std::uint16_t flags = 0) {
    // The header takes 30 bytes before the name. With flag 8 the first size field, the compressed
    // one, is 0, so a reader cannot step over the data to the next entry; the row with sizes after
    // the data therefore expects OfficeOpenXml although word/document.xml follows.
    return "PK\x03\x04" + Le(20, 2) + Le(flags, 2) + Le(8, 2) + Le(0, 4) + Le(0, 4)
           + Le(flags & 8 ? 0 : static_cast<std::uint32_t>(dataBytes), 4) + Le(static_cast<std::uint32_t>(dataBytes), 4)
           + Le(static_cast<std::uint32_t>(name.size()), 2) + Le(0, 2) + name + std::string(dataBytes, 'z');
}

// An "ftyp" box with its major and compatible brands.
std::string Ftyp(const std::string& major, const std::vector<std::string>& compatible = {}) {
    std::string box = "ftyp" + major + std::string(4, '\0');
    for (const auto& brand : compatible) box += brand;
    // The size counts its own four bytes: for Ftyp("heic") box holds 12 bytes, so 16 is written,
    // highest byte first.
    const auto size = static_cast<std::uint32_t>(box.size() + 4);
    // The free box lies outside that size, so its bytes are not brands. Its literal is split
    // because f is a hex digit and would otherwise be read as part of the \x08 escape.
    return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
                       static_cast<char>(size)}
           + box + std::string("\0\0\0\x08" "free", 8);
}

TEST(ContentSniffer, FileKindsAreToldByTheirFirstBytes) {
    const std::string types = ZipEntry("[Content_Types].xml", 400);
    // Exactly kSniffBytes long, ending in the first byte of a three-byte character. A full head
    // may cut a character and still be text; the row abc\xE6 is shorter than the head, so there
    // the same ending is Unknown.
    const std::string longText = std::string(kSniffBytes - 1, 'a') + "\xE6";  // 日 cut at the end of the head
    // A known compatible brand does not rescue an unknown major one: zzzz beside mp42 stays
    // Unknown. Under the general mif1, though, a compatible avif turns Heic into Avif. In office
    // files the main part may also come before [Content_Types].xml.
    const struct {
        const char* what;
        std::string head;
        FileKind kind;
    } cases[] = {
        {"JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + "jfif", FileKind::Jpeg},
        {"PNG", std::string("\x89PNG\r\n\x1A\n", 8), FileKind::Png},
        {"GIF", "GIF89a....", FileKind::Gif},
        {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), FileKind::Webp},
        {"PDF", "%PDF-1.7\n", FileKind::Pdf},
        // ISO media by their brands
        {"HEIC", Ftyp("heic"), FileKind::Heic},
        {"HEIF image", Ftyp("mif1", {"mif1", "heic"}), FileKind::Heic},
        {"HEIF, no brands seen", std::string("\0\0\0\x18" "ftypmif1\0\0\0\0", 16), FileKind::Heic},
        {"AVIF", Ftyp("avif", {"avif", "mif1"}), FileKind::Avif},
        {"AVIF under a HEIF brand", Ftyp("mif1", {"mif1", "miaf", "avif"}), FileKind::Avif},
        {"MP4", Ftyp("isom", {"isom", "avc1"}), FileKind::Mp4},
        {"MP4 version 2", Ftyp("mp42"), FileKind::Mp4},
        {"M4V", Ftyp("M4V "), FileKind::Mp4},
        {"QuickTime", Ftyp("qt  "), FileKind::QuickTime},
        {"old QuickTime", std::string("\0\0\0\x08" "wide\0\0\0\0", 12), FileKind::QuickTime},
        {"M4A audio", Ftyp("M4A ", {"M4A ", "mp42", "isom"}), FileKind::Mp4Audio},
        {"audio book", Ftyp("M4B "), FileKind::Mp4Audio},
        {"camera raw", Ftyp("crx ", {"crx ", "isom"}), FileKind::Unknown},
        {"unknown brand", Ftyp("zzzz", {"mp42"}), FileKind::Unknown},
        // office files
        {"Word", types + ZipEntry("_rels/.rels", 300) + ZipEntry("word/document.xml", 900), FileKind::Docx},
        {"Excel", types + ZipEntry("_rels/.rels", 300) + ZipEntry("xl/workbook.xml", 900), FileKind::Xlsx},
        {"PowerPoint", types + ZipEntry("ppt/presentation.xml", 900), FileKind::Pptx},
        {"parts beyond the head", types + ZipEntry("_rels/.rels", kSniffBytes), FileKind::OfficeOpenXml},
        {"sizes after the data", ZipEntry("[Content_Types].xml", 400, 8) + ZipEntry("word/document.xml", 10),
         FileKind::OfficeOpenXml},
        {"main part first", ZipEntry("word/document.xml", 10) + types, FileKind::Docx},
        {"plain ZIP", ZipEntry("photo.jpg", 100) + ZipEntry("notes.txt", 10), FileKind::Unknown},
        {"ZIP cut in its name", types.substr(0, 40), FileKind::Unknown},
        {"OLE2", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), FileKind::OfficeBinary},
        {"RTF", "{\\rtf1\\ansi Hello}", FileKind::Rtf},
        // text
        {"CSV", "Date;Litres;Price\n2024-05-01;41,5;1,79\n", FileKind::Text},
        {"UTF-8 text", "\xEF\xBB\xBFÖlwechsel 日本 🚗", FileKind::Text},
        {"markup is text", "<svg xmlns=", FileKind::Text},
        {"text cut at the end of the head", longText, FileKind::Text},
        {"a short file ending in a cut character", "abc\xE6", FileKind::Unknown},
        {"NUL byte", std::string("abc\0def", 7), FileKind::Unknown},
        {"Latin-1", "caf\xE9 cr\xE8me", FileKind::Unknown},
        {"UTF-16", std::string("\xFF\xFEh\0i\0", 6), FileKind::Unknown},
        {"ODF", ZipEntry("mimetype", 39) + ZipEntry("content.xml", 10), FileKind::Unknown},
        {"JPEG too short to tell", "\xFF\xD8", FileKind::Unknown},
        {"a JPEG start alone", "\xFF\xD8\xFF", FileKind::Unknown},
        {"a JPEG start before no marker", "\xFF\xD8\xFF\x00\x10JFIF", FileKind::Unknown},
        {"JPEG tables first", "\xFF\xD8\xFF\xDB\x00\x43", FileKind::Jpeg},
        {"Exif JPEG", "\xFF\xD8\xFF\xE1\x10\x00" "Exif", FileKind::Jpeg},
        {"empty", "", FileKind::Unknown},
    };
    for (const auto& c : cases) {
        // The row with parts beyond the head relies on this cut: its second entry carries
        // kSniffBytes of data, so that entry alone runs past the end.
        const auto head = c.head.substr(0, kSniffBytes);
        EXPECT_EQ(SniffFileKind(head), c.kind) << c.what;
    }
}

} // namespace
