#include "platform/web/server/UploadName.h"

#include "platform/core/Utf8.h"

namespace platform::web {

namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F").
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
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
