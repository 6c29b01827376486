#pragma once

#include <string_view>
#include <type_traits>

namespace platform::forms {

// What kind of element an element is, as renderers and tools see it: a
// stable name and the kind it extends. Each element class that is a kind of
// its own declares it with KELO_ELEMENT_KIND; a class that does not (a page
// of the application, a test's helper view) reports its base class's kind.
// Kinds are compared by identity.
class ElementKind {
public:
    constexpr ElementKind(std::string_view name, const ElementKind* base) noexcept : name_(name), base_(base) {}
    ElementKind(const ElementKind&) = delete;
    ElementKind& operator=(const ElementKind&) = delete;

    constexpr std::string_view Name() const noexcept { return name_; }
    // The kind this one extends; null for the root kind.
    constexpr const ElementKind* Base() const noexcept { return base_; }

    // Whether this kind is the other or extends it.
    constexpr bool IsA(const ElementKind& other) const noexcept {
        for (const ElementKind* kind = this; kind; kind = kind->base_)
            if (kind == &other) return true;
        return false;
    }

private:
    std::string_view name_;
    const ElementKind* base_;
};

} // namespace platform::forms

// Declares the element kind of the enclosing class, in a public section:
// the kind object StaticKind, named after the class and extending Base's
// kind, and the Kind() that elements of the class (and of subclasses that
// declare none) report.
#define KELO_ELEMENT_KIND(Class, Base)                                                                            \
    using ElementKindClass = Class;                                                                               \
    static constexpr ::platform::forms::ElementKind StaticKind{#Class, &Base::StaticKind};                        \
    const ::platform::forms::ElementKind& Kind() const noexcept override {                                        \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Class> && std::is_base_of_v<Base, Class>, \
                      "KELO_ELEMENT_KIND names its own class and one of its bases");                              \
        return StaticKind;                                                                                        \
    }
