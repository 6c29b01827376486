// The first bytes of uploaded and served files.

#include "FuzzCheck.h"

#include "platform/web/server/ContentSniffer.h"

#include "platform/core/Utf8.h"

using kelo::fuzz::Require;
using platform::web::FileKind;
using platform::web::kSniffBytes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto head = kelo::fuzz::AsText(data, size).substr(0, kSniffBytes);
    const auto kind = platform::web::SniffFileKind(head);
    Require(!platform::web::ContentTypeOf(kind).empty() && !platform::web::ExtensionOf(kind).empty(),
            "a kind without a type or an extension", head);

    // What is served as text is text: never markup a browser would run
    // under another type, and never bytes the JSON writer refuses.
    if (kind == FileKind::Text)
        Require(head.find('\0') == std::string_view::npos
                    && platform::core::Utf8::IsValid(head, head.size() >= kSniffBytes),
                "text accepted that is not UTF-8", head);
    if (kind == FileKind::Docx || kind == FileKind::Xlsx || kind == FileKind::Pptx || kind == FileKind::OfficeOpenXml)
        Require(head.starts_with("PK\x03\x04"), "an office package that is no ZIP file", head);
    return 0;
}
