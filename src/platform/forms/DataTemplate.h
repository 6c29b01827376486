#pragma once

#include "platform/forms/Element.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform::forms {

// Makes the element that shows one item (a list's row cell, a list's
// header view). Whoever asks for the content gives it its binding context.
// Template classes derive from it and hand their factory to the base.
class DataTemplate {
public:
    using Factory = std::function<std::shared_ptr<Element>()>;

    explicit DataTemplate(Factory load);
    virtual ~DataTemplate() = default;

    // A template that makes a new T each time.
    template <class T>
    static std::shared_ptr<DataTemplate> For() {
        return std::make_shared<DataTemplate>([] { return std::make_shared<T>(); });
    }

    // A new element. InvalidOperationException when the factory gives none.
    std::shared_ptr<Element> CreateContent() const;

private:
    Factory load_;
};

} // namespace platform::forms
