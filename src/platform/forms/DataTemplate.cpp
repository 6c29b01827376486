/*
 * Holds a factory that must be callable, checked once at construction, and turns a null result
 * into an exception on each call.
 */
#include "platform/forms/DataTemplate.h"

#include "platform/core/Errors.h"

namespace platform::forms {

DataTemplate::DataTemplate(Factory load) : load_(std::move(load)) {
    if (!load_) throw core::ArgumentNullException("load");
}

std::shared_ptr<Element> DataTemplate::CreateContent() const {
    auto content = load_();
    if (!content) throw core::InvalidOperationException("The data template created no element");
    return content;
}

} // namespace platform::forms
