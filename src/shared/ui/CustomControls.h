#pragma once

#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

// Small reusable views: card frames, settings rows and their cells, and
// thin separator lines. Colours and fonts come from the theme's dynamic
// resources, so they follow a theme switch.
namespace kelo {

// The content-less element drawn in its background colour: lines and bars.
using SeparatorLine = platform::forms::BoxView;

// A card frame without padding; flat (no shadow, see-through border and
// background) on phones, as the toolkit draws frames elsewhere.
class CustomControlA : public platform::forms::Frame {
public:
    KELO_ELEMENT_KIND(CustomControlA, platform::forms::Frame)

    CustomControlA();
};

// The flat card frame around one element, shown between two thin lines
// with 16 units at the sides, 15 above and 4 below it.
class CustomControlB : public platform::forms::Frame {
public:
    KELO_ELEMENT_KIND(CustomControlB, platform::forms::Frame)

    explicit CustomControlB(std::shared_ptr<platform::forms::View> content);

    const std::shared_ptr<platform::forms::View>& Element() const noexcept { return element_; }

private:
    std::shared_ptr<platform::forms::View> element_;
};

// A settings row bound to a NotifyingItemA: a small icon tinted in the
// item's Detail colour, the item's Caption, and a switch bound to IsOn and
// IsEnabled. An item without a Detail has no icon, so its caption moves
// into the icon's place, once, when the row gets the item.
class SettingsRowView : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(SettingsRowView, platform::forms::ContentView)

    const std::shared_ptr<platform::forms::Grid>& ContentGrid() const noexcept { return grid_; }
    const std::shared_ptr<platform::forms::Label>& CaptionLabel() const noexcept { return caption_; }

protected:
    SettingsRowView();

    void OnBindingContextChanged() override;

private:
    std::shared_ptr<platform::forms::Grid> grid_;
    std::shared_ptr<platform::forms::Label> caption_;
};

// The settings row on its own row background.
class SmallXamlView01 : public SettingsRowView {
public:
    KELO_ELEMENT_KIND(SmallXamlView01, SettingsRowView)

    SmallXamlView01();
};

// The settings row on the list's background.
class SmallXamlView02 : public SettingsRowView {
public:
    KELO_ELEMENT_KIND(SmallXamlView02, SettingsRowView)

    SmallXamlView02();
};

// A cell of the settings rows' fixed height (44) showing one row view.
class SizedViewCellA : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(SizedViewCellA, platform::forms::ViewCell)

    SizedViewCellA();
};

class SizedViewCellB : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(SizedViewCellB, platform::forms::ViewCell)

    SizedViewCellB();
};

// A thin themed line across its container.
class SmallXamlView03 : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(SmallXamlView03, platform::forms::ContentView)

    SmallXamlView03();

    const std::shared_ptr<SeparatorLine>& Line() const noexcept { return line_; }

private:
    std::shared_ptr<SeparatorLine> line_;
};

// The same line, drawn a full unit high on the secondary platform.
class SmallXamlView04 : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(SmallXamlView04, platform::forms::ContentView)

    SmallXamlView04();

    const std::shared_ptr<SeparatorLine>& Line() const noexcept { return line_; }

private:
    std::shared_ptr<SeparatorLine> line_;
};

} // namespace kelo
