/*
 * Provides the elements, the view model, the log capture and the fixture that the forms tests
 * build on. Bindings reach a Person through its member table, and its accessors count each call
 * before they do their work. A setter that changes a value then raises the change under the same
 * name, which is how bound elements hear of it.
 */
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Application.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/VisualElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formstest {

using platform::core::Color;

// A small element kind with properties of several types.
class Swatch : public platform::forms::View {
public:
    KELO_BINDABLE_PROPERTY(std::string, Text)
    KELO_BINDABLE_PROPERTY(Color, TextColor)
    KELO_BINDABLE_PROPERTY(double, Size)
    KELO_BINDABLE_PROPERTY(int, Count)
    KELO_BINDABLE_PROPERTY(bool, IsOn)
    KELO_BINDABLE_PROPERTY(platform::forms::Thickness, Padding)
    // Two-way by default, like the text of an input.
    KELO_BINDABLE_PROPERTY(std::string, Input)

    int ContextChanges = 0;

protected:
    // Each call counts, so a test can tell a single context change from a repeated one.
    void OnBindingContextChanged() override { ++ContextChanges; }
};

// Another element kind: styles of Swatch applied to it set only what it has.
class Panel : public platform::forms::View {
public:
    KELO_BINDABLE_PROPERTY(Color, BorderColor)
};

// A view model that counts how often bindings read and write each property.
class Person : public platform::core::INotifyPropertyChanged {
public:
    static const platform::forms::MemberTable<Person>& BindableMembers();

    // A test's own call to a getter is counted like a binding's, so compare Reads before calling
    // getters directly.
    std::string Name() const { return Read("Name", name_); }
    void SetName(std::string value) { Write("Name", name_, std::move(value)); }
    std::optional<int> Age() const { return Read("Age", age_); }
    void SetAge(std::optional<int> value) { Write("Age", age_, value); }
    bool Active() const { return Read("Active", active_); }
    void SetActive(bool value) { Write("Active", active_, value); }
    const std::shared_ptr<Person>& Partner() const { return Read("Partner", partner_); }
    void SetPartner(std::shared_ptr<Person> value) { Write("Partner", partner_, std::move(value)); }

    // Touches neither a field nor a count, so a test can announce a change that no setter made.
    void Raise(std::string name) {
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{std::move(name)});
    }

    // Mutable because the const getters count in it. The transparent comparison lets a lookup take
    // a string_view, but operator[] still needs a std::string key.
    mutable std::map<std::string, int, std::less<>> Reads;
    std::map<std::string, int, std::less<>> Writes;

private:
    template <class T>
    const T& Read(std::string_view name, const T& field) const {
        ++Reads[std::string(name)];
        return field;
    }
    template <class T, class U>
    void Write(std::string_view name, T& field, U&& value) {
        // Counted before the comparison: setting Age to 5 twice gives two writes but raises one
        // change.
        ++Writes[std::string(name)];
        // An equal value ends here, which also stops a two-way binding from sending the same value
        // round again.
        if (field == value) return;
        // Stored before the change is raised, so listeners that read the property back get the new
        // value.
        field = std::forward<U>(value);
        Raise(std::string(name));
    }

    std::string name_;
    std::optional<int> age_;
    bool active_ = false;
    std::shared_ptr<Person> partner_;
};

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The installed sink holds this object's address, so a copy would not receive the entries.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Must stay declared before previous_, whose initialiser installs the sink that appends here.
    std::vector<std::pair<platform::core::LogLevel, std::string>> Entries;
    bool Contains(platform::core::LogLevel level, std::string_view text) const;

private:
    platform::core::Log::Sink previous_;
};

// A fresh current application for each test.
class FormsTest : public ::testing::Test {
protected:
    FormsTest() : app(std::make_unique<platform::forms::Application>()) {}

    // Needs app, so it must not be called once a test has reset it.
    platform::forms::ResourceDictionary& AppResources() { return app->Resources(); }

    std::unique_ptr<platform::forms::Application> app;
};

} // namespace formstest
