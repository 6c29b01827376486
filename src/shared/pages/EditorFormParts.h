#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelo {

// Pieces the forms (and the lists) of the small record kinds share.

// The columns of a form's row: its caption, then its input; and of a row
// whose input is a switch.
inline constexpr std::string_view FormRowColumns = "120,*";
inline constexpr std::string_view FormSwitchColumns = "Auto,*";

// The title area of a form (grid row 0): the heading bound to the editor's
// Title, in the style of the key, over the busy indicator kept in `indicator`.
std::shared_ptr<platform::forms::View> EditorTitleArea(std::string_view headingStyleKey,
                                                       std::shared_ptr<platform::forms::ActivityIndicator>& indicator);

// The caption of a form row, in the captions' style, cut at its end when it is too long.
std::shared_ptr<platform::forms::Label> FormCaptionLabel(std::string text, std::string id);

// The message of a field's failed rules, bound to the path, under the field.
std::shared_ptr<platform::forms::Label> FieldMessageLabel(std::string path, std::string automationId);

// The busy indicator's style and its visibility and running state bound to IsBusy.
void BindBusyIndicator(platform::forms::ActivityIndicator& indicator);

// The busy row over a list (in grid row `row`): the spinner and the loading
// text, centred, while the view model's IsBusy holds.
std::shared_ptr<platform::forms::StackLayout> ListBusyPanel(std::shared_ptr<platform::forms::StackLayout>& panel,
                                                            std::shared_ptr<platform::forms::ActivityIndicator>& indicator,
                                                            std::shared_ptr<platform::forms::Label>& label, int row);

// How a form row keeps off the cell's edges. A chooser row pads its grid,
// so that the whole row takes the tap; the other rows keep a margin, wide
// on the right where the input ends the row (a switch, a full-width entry).
struct FormRowInset {
    std::string_view Property;
    std::string_view Thickness;

    static const FormRowInset Chooser;
    static const FormRowInset Entry;
    static const FormRowInset Wide;
};
inline constexpr FormRowInset FormRowInset::Chooser{"Padding", "16,0,5,0"};
inline constexpr FormRowInset FormRowInset::Entry{"Margin", "16,0,5,0"};
inline constexpr FormRowInset FormRowInset::Wide{"Margin", "16,0,16,0"};

// One row of a table form: the caption and the input (and an optional icon)
// by column in a one-line grid on the rows' background, and under the input
// the message of the input's check, bound to messagePath (none when empty).
std::shared_ptr<platform::forms::ViewCell> FormTableRow(std::string_view columns, const FormRowInset& inset,
                                                        std::string_view messagePath,
                                                        std::shared_ptr<platform::forms::View> caption,
                                                        std::shared_ptr<platform::forms::View> input,
                                                        std::shared_ptr<platform::forms::View> icon = nullptr);

// The pieces of a form row that opens a chooser or a page: the caption
// button (kept in `field`), the chosen value bound to the path, and the
// row's disclosure icon.
std::shared_ptr<platform::forms::Button> FormRowButton(std::string id, std::shared_ptr<platform::forms::Button>& field);
std::shared_ptr<platform::forms::Label> FormValueLabel(std::string path, std::string id);
std::shared_ptr<platform::forms::Image> FormRowIcon(const std::shared_ptr<platform::forms::FontImageSource>& source);

// The save row of a table form, 44 high: the save button bound to
// SaveCommand, and beside it the busy panel with its indicator and label
// while IsBusy holds.
std::shared_ptr<platform::forms::ViewCell> FormSaveRow(std::shared_ptr<platform::forms::Button>& saveButton,
                                                       std::shared_ptr<platform::forms::ActivityIndicator>& indicator);

// The toolbar item that closes the sheet without storing anything: the
// page's modal pop, or `close` where the editor has something to undo first.
std::shared_ptr<platform::forms::ToolbarItem> AddCancelToolbarItem(platform::forms::ContentPage& page,
                                                                   std::function<platform::async::Task<>()> close = {});

} // namespace kelo
