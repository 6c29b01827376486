#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelo {

// Pieces the forms (and the lists) of the small record kinds share.

// The title area of a form (grid row 0): the heading bound to the editor's
// Title, in the style of the key, over the busy indicator kept in `indicator`.
std::shared_ptr<platform::forms::View> EditorTitleArea(std::string_view headingStyleKey,
                                                       std::shared_ptr<platform::forms::ActivityIndicator>& indicator);

// The message of a field's failed rules, bound to the path, under the field.
std::shared_ptr<platform::forms::Label> FieldMessageLabel(std::string path, std::string automationId);

// The busy indicator's style and its visibility and running state bound to IsBusy.
void BindBusyIndicator(platform::forms::ActivityIndicator& indicator);

// The busy row over a list (in grid row `row`): the spinner and the loading
// text, centred, while the view model's IsBusy holds.
std::shared_ptr<platform::forms::StackLayout> ListBusyPanel(std::shared_ptr<platform::forms::StackLayout>& panel,
                                                            std::shared_ptr<platform::forms::ActivityIndicator>& indicator,
                                                            std::shared_ptr<platform::forms::Label>& label, int row);

// The toolbar item that closes the sheet without storing anything: the
// page's modal pop, or `close` where the editor has something to undo first.
std::shared_ptr<platform::forms::ToolbarItem> AddCancelToolbarItem(platform::forms::ContentPage& page,
                                                                   std::function<platform::async::Task<>()> close = {});

} // namespace kelo
