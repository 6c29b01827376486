#pragma once

#include "platform/forms/Layouts.h"

#include <memory>

namespace platform::forms {
class Label;
class Picker;
class TableSection;
class TableView;
} // namespace platform::forms

namespace kelo {

// A caption, a picker over its binding context's Items (the picked one in
// SelectedItem, each shown by its Name) and a table of one section that a
// host fills. No page shows it.
class RootXamlViewA : public platform::forms::ContentView {
public:
    RootXamlViewA();

    const std::shared_ptr<platform::forms::Picker>& ItemPicker() const noexcept { return itemPicker_; }
    const std::shared_ptr<platform::forms::TableView>& ItemTable() const noexcept { return itemTable_; }
    const std::shared_ptr<platform::forms::TableSection>& ItemSection() const noexcept { return itemSection_; }

private:
    std::shared_ptr<platform::forms::Label> viewCaptionLabel_;
    std::shared_ptr<platform::forms::Picker> itemPicker_;
    std::shared_ptr<platform::forms::TableView> itemTable_;
    std::shared_ptr<platform::forms::TableSection> itemSection_;
};

} // namespace kelo
