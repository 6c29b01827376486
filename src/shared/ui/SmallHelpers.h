#pragma once

#include "platform/core/Errors.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/BindableProperty.h"
#include "platform/forms/Command.h"
#include "platform/forms/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace kelo {

// Compares objects by a key taken from each (two missing keys are equal);
// hashes the key, with 0 for a missing one. Serves unordered containers as
// both hasher and equality.
template <class T, class K>
class KeyEqualityComparer {
public:
    using KeySelectorFunction = std::function<K(const T&)>;

    explicit KeyEqualityComparer(KeySelectorFunction keySelector) : keySelector_(std::move(keySelector)) {}

    const KeySelectorFunction& KeySelector() const noexcept { return keySelector_; }

    bool Equals(const T& x, const T& y) const { return keySelector_(x) == keySelector_(y); }

    std::size_t GetHashCode(const T& object) const {
        const K key = keySelector_(object);
        if constexpr (platform::forms::IsOptionalV<K>) {
            return key ? std::hash<typename K::value_type>{}(*key) : 0;
        } else {
            return std::hash<K>{}(key);
        }
    }

    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    std::size_t operator()(const T& object) const { return GetHashCode(object); }

private:
    KeySelectorFunction keySelector_;
};

// A command and its parameter that any element can carry, for the head or a
// behaviour to run.
class AttachedCommandProperties {
public:
    AttachedCommandProperties() = delete;

    static const platform::forms::BindableProperty AttachedCommandProperty;
    static const platform::forms::BindableProperty AttachedCommandParameterProperty;

    static std::shared_ptr<platform::forms::ICommand> GetAttachedCommand(const platform::forms::BindableObject& object);
    static void SetAttachedCommand(platform::forms::BindableObject& object,
                                   std::shared_ptr<platform::forms::ICommand> command);
    static platform::forms::Value GetAttachedCommandParameter(const platform::forms::BindableObject& object);
    static void SetAttachedCommandParameter(platform::forms::BindableObject& object, platform::forms::Value parameter);
};

// The failure of an operation that this program does not offer.
class NamedBaseObject : public platform::core::NotSupportedException {
public:
    NamedBaseObject();
};

} // namespace kelo
