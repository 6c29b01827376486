#pragma once

#include "platform/forms/DataTemplate.h"
#include "platform/forms/ListView.h"
#include "platform/forms/VisualElement.h"

#include <memory>

namespace kelo {

// What both message lists show: the heading, the rows (hidden while the
// list is empty), the busy row and the empty-list message, over a view
// model with Records, IsEmpty, IsBusy and Message.
std::shared_ptr<platform::forms::View> RecordT01ListLayout(std::shared_ptr<platform::forms::ListView>& list,
                                                           std::shared_ptr<platform::forms::DataTemplate> rows);

} // namespace kelo
