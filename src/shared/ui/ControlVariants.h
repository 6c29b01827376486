#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Subclasses of toolkit controls. Most add nothing but a kind of their own,
// so that the platform head can draw them its own way; some carry the
// colours that the theme's form styles set and that only the head reads.
namespace kelo {

// The colour of the hint a form input shows while it is empty (the
// placeholder of a text input, the title of a picker). One property for
// every control that has the mixin, so that one style setter colours them all.
class PlaceholderColorElement {
public:
    virtual ~PlaceholderColorElement() = default;
    static const platform::forms::BindableProperty PlaceholderColorProperty;
};

template <class Self>
class WithPlaceholderColor : public PlaceholderColorElement {
public:
    platform::core::Color PlaceholderColor() const {
        return static_cast<const Self&>(*this).template GetValue<platform::core::Color>(PlaceholderColorProperty);
    }
    void SetPlaceholderColor(platform::core::Color colour) {
        static_cast<Self&>(*this).SetValue(PlaceholderColorProperty, platform::forms::Value(colour));
    }
};

// The colour of the text cursor of a one-line input.
class CaretColorElement {
public:
    virtual ~CaretColorElement() = default;
    static const platform::forms::BindableProperty CaretColorProperty;
};

template <class Self>
class WithCaretColor : public CaretColorElement {
public:
    platform::core::Color CaretColor() const {
        return static_cast<const Self&>(*this).template GetValue<platform::core::Color>(CaretColorProperty);
    }
    void SetCaretColor(platform::core::Color colour) {
        static_cast<Self&>(*this).SetValue(CaretColorProperty, platform::forms::Value(colour));
    }
};

class ListViewVariant : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ListViewVariant, platform::forms::ListView)
};

class ScrollViewVariant : public platform::forms::ScrollView {
public:
    KELO_ELEMENT_KIND(ScrollViewVariant, platform::forms::ScrollView)
};

class ElementVariantA : public platform::forms::ActivityIndicator {
public:
    KELO_ELEMENT_KIND(ElementVariantA, platform::forms::ActivityIndicator)
};

// A one-line input drawn without a border.
class BorderlessEntry : public platform::forms::Entry,
                        public WithPlaceholderColor<BorderlessEntry>,
                        public WithCaretColor<BorderlessEntry> {
public:
    KELO_ELEMENT_KIND(BorderlessEntry, platform::forms::Entry)
};

// A one-line input whose keyboard offers a done key.
class DoneEntry : public platform::forms::Entry,
                  public WithPlaceholderColor<DoneEntry>,
                  public WithCaretColor<DoneEntry> {
public:
    KELO_ELEMENT_KIND(DoneEntry, platform::forms::Entry)
};

// A list whose renderer hands its drawn table to the element, so that the
// head's own code can reach the table from the element later.
class ForceTouchListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ForceTouchListView, platform::forms::ListView)

    // Set by the renderer; what it holds is the renderer's business.
    std::any NativeControl;
};

// Lists that the head draws with its own tweaks: without scrolling of
// their own (the first two), without filler rows below the last row, and
// with the head's section-header padding.
class CustomListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(CustomListView, platform::forms::ListView)
};

class NonScrollableListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(NonScrollableListView, platform::forms::ListView)
};

class NoEmptyRowsTableView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(NoEmptyRowsTableView, platform::forms::ListView)
};

class PaddedListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(PaddedListView, platform::forms::ListView)
};

// A list of records whose row activation the head turns into the row's
// operation (edit, or open for documents). ItemActivated is raised once per
// activated row: a tap on the row, or the tap gesture of a row cell that
// has its own (a TappableRowCell). The sender is the row's view, whose
// binding context is the row's record (the cell itself for a cell
// without a view).
class ItemListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ItemListView, platform::forms::ListView)

    ItemListView();

    platform::core::Event<platform::forms::Element& /*sender*/> ItemActivated;

protected:
    void SetupContent(platform::forms::Cell& cell, int index) override;
    void UnhookContent(platform::forms::Cell& cell) override;

private:
    void Activate(platform::forms::Cell& cell);

    // The rows' own tap gestures, so that a row's release can end its watch.
    struct Watch {
        platform::forms::Cell* Cell;
        std::uint64_t Token;
    };
    std::vector<Watch> watches_;
};

class ExpensesListView : public ItemListView {
public:
    KELO_ELEMENT_KIND(ExpensesListView, ItemListView)
};

class MaintenanceListView : public ItemListView {
public:
    KELO_ELEMENT_KIND(MaintenanceListView, ItemListView)
};

class ShopsListView : public ItemListView {
public:
    KELO_ELEMENT_KIND(ShopsListView, ItemListView)
};

class SupportingDocumentsListView : public ItemListView {
public:
    KELO_ELEMENT_KIND(SupportingDocumentsListView, ItemListView)
};

class VehiclesListView : public ItemListView {
public:
    KELO_ELEMENT_KIND(VehiclesListView, ItemListView)
};

// A list of named items (each item has a Name text) that the head draws as
// its own rows; a tapped row becomes the list's SelectedItem.
class ModernListView : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ModernListView, platform::forms::ListView)
};

class ListViewVariantB : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ListViewVariantB, platform::forms::ListView)
};

class ListViewVariantC : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(ListViewVariantC, platform::forms::ListView)
};

// A label that shows up to LineLimit lines (one unless set).
class SmallControl01 : public platform::forms::Label {
public:
    KELO_ELEMENT_KIND(SmallControl01, platform::forms::Label)

    int LineLimit() const noexcept { return lineLimit_; }
    void SetLineLimit(int lines) noexcept { lineLimit_ = lines; }

private:
    int lineLimit_ = 1;
};

class SmallControl02 : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(SmallControl02, platform::forms::ViewCell)
};

class SmallControl03 : public platform::forms::ListView {
public:
    KELO_ELEMENT_KIND(SmallControl03, platform::forms::ListView)
};

// A multi-line input.
class SmallControl04 : public platform::forms::Editor, public WithPlaceholderColor<SmallControl04> {
public:
    KELO_ELEMENT_KIND(SmallControl04, platform::forms::Editor)
};

// The date input of the editor pages.
class SmallControl05 : public platform::forms::DatePicker {
public:
    KELO_ELEMENT_KIND(SmallControl05, platform::forms::DatePicker)
};

// The picker of the form pages.
class SmallControl06 : public platform::forms::Picker, public WithPlaceholderColor<SmallControl06> {
public:
    KELO_ELEMENT_KIND(SmallControl06, platform::forms::Picker)
};

// A time input.
class SmallControl07 : public platform::forms::TimePicker {
public:
    KELO_ELEMENT_KIND(SmallControl07, platform::forms::TimePicker)
};

// A picker with a decoration in a colour given as a colour text (empty:
// none); the head reads the text.
class SmallControl08 : public platform::forms::Picker, public WithPlaceholderColor<SmallControl08> {
public:
    KELO_ELEMENT_KIND(SmallControl08, platform::forms::Picker)

    KELO_BINDABLE_PROPERTY(std::string, ColorC8)
};

// The frameless variant of SmallControl08; its colour text goes by the same
// property name, so that the head reads both alike.
class SmallControl09 : public platform::forms::Picker, public WithPlaceholderColor<SmallControl09> {
public:
    KELO_ELEMENT_KIND(SmallControl09, platform::forms::Picker)

    KELO_BINDABLE_PROPERTY(std::string, ColorC9)
};

class SmallControl10 : public platform::forms::ScrollView {
public:
    KELO_ELEMENT_KIND(SmallControl10, platform::forms::ScrollView)
};

// A page with a title, a subtitle and a command for the head's header.
class SmallControl11 : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(SmallControl11, platform::forms::ContentPage)

    KELO_BINDABLE_PROPERTY(std::string, PageTitleText)
    KELO_BINDABLE_PROPERTY(std::string, PageSubtitleText)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<platform::forms::ICommand>, PageCommand)
};

// The card frame of item views.
class SmallControl12 : public platform::forms::Frame {
public:
    KELO_ELEMENT_KIND(SmallControl12, platform::forms::Frame)
};

// A form table whose background the head paints in TableColor.
class SmallControl13 : public platform::forms::TableView {
public:
    KELO_ELEMENT_KIND(SmallControl13, platform::forms::TableView)

    KELO_BINDABLE_PROPERTY(platform::core::Color, TableColor)
};

class SmallControl14 : public platform::forms::TableView {
public:
    KELO_ELEMENT_KIND(SmallControl14, platform::forms::TableView)
};

class SmallControl15 : public platform::forms::TableView {
public:
    KELO_ELEMENT_KIND(SmallControl15, platform::forms::TableView)
};

class SmallControl16 : public platform::forms::TableView {
public:
    KELO_ELEMENT_KIND(SmallControl16, platform::forms::TableView)
};

class SmallControl17 : public platform::forms::ViewCell {
public:
    KELO_ELEMENT_KIND(SmallControl17, platform::forms::ViewCell)
};

class SmallControl18 : public platform::forms::ScrollView {
public:
    KELO_ELEMENT_KIND(SmallControl18, platform::forms::ScrollView)
};

} // namespace kelo
