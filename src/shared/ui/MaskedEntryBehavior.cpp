#include "shared/ui/MaskedEntryBehavior.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kelo {

namespace {

constexpr char16_t FreePosition = u'X';

icu::UnicodeString FromUtf8(const std::string& text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

bool IsBlank(const icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        if (!u_isUWhiteSpace(text.char32At(i))) return false;
    return true;
}

} // namespace

void MaskedEntryBehavior::SetMask(std::string mask) {
    mask_ = std::move(mask);
    const auto units = FromUtf8(mask_);
    maskLength_ = units.length();
    if (mask_.empty()) {
        fixedPositions_.reset();
        return;
    }
    fixedPositions_.emplace();
    for (int32_t i = 0; i < units.length(); ++i)
        if (units[i] != FreePosition) fixedPositions_->emplace_back(i, units[i]);
}

void MaskedEntryBehavior::OnAttachedTo(BorderlessEntry& entry) {
    subscriptions_[&entry] = entry.TextChanged.Add(
        [this](platform::forms::InputView& sender, const platform::forms::TextChangedEventArgs&) {
            OnEntryTextChanged(sender);
        });
}

void MaskedEntryBehavior::OnDetachingFrom(BorderlessEntry& entry) {
    const auto it = subscriptions_.find(&entry);
    if (it == subscriptions_.end()) return;
    entry.TextChanged.Remove(it->second);
    subscriptions_.erase(it);
}

void MaskedEntryBehavior::OnEntryTextChanged(platform::forms::InputView& entry) {
    const auto original = FromUtf8(entry.Text());
    if (IsBlank(original) || !fixedPositions_) return;
    if (original.length() > maskLength_) {
        // Setting the text runs this handler again on the shorter text.
        auto shortened = original;
        shortened.truncate(original.moveIndex32(original.length(), -1));
        entry.SetText(ToUtf8(shortened));
        return;
    }
    auto result = original;
    for (const auto& [position, character] : *fixedPositions_)
        if (result.length() >= position + 1 && result[position] != character) result.insert(position, character);
    if (result != original) entry.SetText(ToUtf8(result));
}

} // namespace kelo
