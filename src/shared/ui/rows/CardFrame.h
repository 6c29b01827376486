#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

// A row's card whose texts of one fixed colour read on whatever ground the
// theme gives the card: each keeps its colour where it reads and is moved
// towards black or white just enough where it does not, again whenever the
// card's colour changes (a theme switch restyles the card in place).
class CardFrame : public platform::forms::Frame {
public:
    KELO_ELEMENT_KIND(CardFrame, platform::forms::Frame)

    // Draws the label's text in the colour, as it reads on this card.
    void KeepReadable(const std::shared_ptr<platform::forms::Label>& label, const platform::core::Color& colour);

protected:
    void OnPropertyChanged(std::string_view propertyName) override;

private:
    void Draw(platform::forms::Label& label, const platform::core::Color& colour) const;

    std::vector<std::pair<std::weak_ptr<platform::forms::Label>, platform::core::Color>> texts_;
};

} // namespace kelo
