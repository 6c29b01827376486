#include "platform/web/server/UploadName.h"

#include "platform/core/Utf8.h"

namespace platform::web {

namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, "\xC2\x80" to
// "\xC2\x9F"), and the bidirectional controls, with which a name could show
// another extension than it has ("bill\u202Efdp.exe" reads "billexe.pdf"):
// the marks U+200E and U+200F, the embeddings and overrides U+202A to
// U+202E and the isolates U+2066 to U+2069.
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    if (character.size() == 2) return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    if (character.size() != 3 || lead != 0xE2) return false;
    const auto second = static_cast<unsigned char>(character[1]);
    const auto third = static_cast<unsigned char>(character[2]);
    return (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE)))
           || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

std::size_t CharacterLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

} // namespace

std::string UploadDisplayName(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const auto repaired = core::Utf8::Repaired(name);
    std::string shown;
    for (std::size_t at = 0; at < repaired.size();) {
        const auto character =
            std::string_view(repaired).substr(at, CharacterLength(static_cast<unsigned char>(repaired[at])));
        at += character.size();
        if (!IsControl(character)) shown.append(character);
    }
    shown.resize(core::Utf8::Truncated(shown, kMaxUploadNameBytes).size());
    return shown;
}

} // namespace platform::web
