#pragma once

#include "platform/core/PropertyChanged.h"

#include <string>
#include <string_view>
#include <utility>

namespace kelo {

// The one notifying base of the bindable objects: record models, list and
// menu items, the theme model. It raises PropertyChanged through a virtual
// hook, so that a subclass sees every change its setters make.
class ObservableBase : public platform::core::INotifyPropertyChanged {
public:
    ObservableBase() = default;
    ~ObservableBase() override = default;

    // Raises PropertyChanged for the name; the empty name means every property.
    void RaisePropertyChanged(std::string_view name) {
        // Most changes are made before anything listens (a list's new rows).
        if (PropertyChanged.Empty()) return;
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{std::string(name)});
    }

    // The hook the notifying setter calls; raises the change unless overridden.
    virtual void OnPropertyChanged(std::string_view name) { RaisePropertyChanged(name); }

protected:
    ObservableBase(const ObservableBase&) = default;
    ObservableBase& operator=(const ObservableBase&) = default;

    // Stores the value and raises the change; does nothing when it is equal.
    template <class T, class U>
    bool SetProperty(T& field, U&& value, std::string_view name) {
        if (field == value) return false;
        field = std::forward<U>(value);
        OnPropertyChanged(name);
        return true;
    }
};

} // namespace kelo
