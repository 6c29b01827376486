/*
 * Keeps typed settings as tagged text in a file and decides which page of the application is on
 * screen. A setting is encoded on the way out and decoded on the way in, and a type without an
 * encoding is refused before it reaches the map, so saving can rely on the map's contents. The
 * page methods share the main page and the modal stack: they update these first and raise the
 * disappearing and appearing calls afterwards, so that page code asking for the top page gets the
 * new answer.
 */
#include "platform/forms/Application.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/KeyValueFile.h"
#include "platform/forms/Page.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace platform::forms {
namespace {

// Process-wide by nature: there is one running application.
Application* current = nullptr;

// Each value is kept as a type letter, a colon and its text, so that it
// comes back as the type it was stored as.
std::optional<std::string> Encode(const Value& value) {
    if (const auto* text = value.TryGet<std::string>()) return "s:" + *text;
    if (const auto* flag = value.TryGet<bool>()) return std::string(*flag ? "b:true" : "b:false");
    if (const auto* number = value.TryGet<int>()) return "i:" + std::to_string(*number);
    if (const auto* number = value.TryGet<std::int64_t>()) return "l:" + std::to_string(*number);
    if (const auto* number = value.TryGet<double>()) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, whatever the locale. That is at most 24 characters, so the buffer suffices.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *number);
        if (error != std::errc()) return std::nullopt;
        return "d:" + std::string(buffer, end);
    }
    return std::nullopt;
}

template <class T>
std::optional<Value> ParseNumber(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
    // parses 12 but leaves the x and is refused. Empty text and numbers out of T's range come back
    // as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Value(number);
}

std::optional<Value> Decode(std::string_view text) {
    // Only the first colon separates: "s:a:b" gives the text "a:b", and "s:" is a valid empty
    // text.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
    case 's': return Value(std::string(body));
    case 'b':
        if (body == "true") return Value(true);
        if (body == "false") return Value(false);
        return std::nullopt;
    case 'i': return ParseNumber<int>(body);
    case 'l': return ParseNumber<std::int64_t>(body);
    case 'd': return ParseNumber<double>(body);
    default: return std::nullopt;
    }
}

} // namespace

ApplicationProperties::ApplicationProperties(std::filesystem::path file) : file_(std::move(file)) {
    for (auto& [key, text] : KeyValueFile::Load(file_)) {
        // A skipped entry never enters values_, so the entries handed over by the next Save lack
        // it.
        if (auto value = Decode(text)) values_.emplace(key, std::move(*value));
        else core::Log::Warning("Application properties: the stored value of '" + key + "' cannot be read; skipped");
    }
}

bool ApplicationProperties::ContainsKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<Value> ApplicationProperties::TryGetValue(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void ApplicationProperties::Set(std::string key, Value value) {
    // Tested before the map is touched: values_ must hold only what Encode accepts, because Save
    // dereferences its result unchecked.
    if (!Encode(value))
        throw core::ArgumentException("A value of type " + value.TypeName() + " cannot be kept in the application properties");
    values_.insert_or_assign(std::move(key), std::move(value));
    Save();
}

bool ApplicationProperties::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    Save();
    return true;
}

void ApplicationProperties::Save() const {
    KeyValueFile::Entries entries;
    // The whole map is written on each change. The dereference holds because values enter only
    // through Set, which tests them, or Decode, which yields only encodable types.
    for (const auto& [key, value] : values_) entries.emplace(key, *Encode(value));
    KeyValueFile::Save(file_, entries);
}

Application::Application() {
    current = this;
}

Application::~Application() {
    // A newer application may have taken over, and destroying the older one must not unregister
    // it.
    if (current == this) current = nullptr;
}

Application* Application::Current() noexcept {
    return current;
}

void Application::SetMainPage(std::shared_ptr<Page> page) {
    if (page == mainPage_) return;
    // Checked before anything changes, so a refused page leaves the modal pages open. A page now
    // shown modally has this application as its parent and is refused too.
    if (page && page->RealParent()) throw core::InvalidOperationException("The page already has a parent");
    // The modal pages belonged to the old main page's session; they close with it.
    auto closed = std::exchange(modalStack_, {});
    // The topmost page goes first. The stack is already empty here, while the local copy keeps the
    // pages alive through their handlers.
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) (*it)->SendDisappearing();
    for (const auto& modal : closed)
        if (modal->RealParent() == this) modal->SetParent(nullptr);

    auto old = std::exchange(mainPage_, std::move(page));
    if (old) {
        old->SendDisappearing();
        // Handlers ran just before, so the parent is cleared only if it is still this application.
        if (old->RealParent() == this) old->SetParent(nullptr);
    }
    if (mainPage_) {
        // The parent is set before the page appears, so its appearing code can already reach the
        // application. A null page simply leaves no main page.
        mainPage_->SetParent(this);
        mainPage_->SendAppearing();
    }
}

std::shared_ptr<Page> Application::TopPage() const {
    return modalStack_.empty() ? mainPage_ : modalStack_.back();
}

async::Task<> Application::PushModalAsync(std::shared_ptr<Page> page) {
    if (!page) throw core::ArgumentNullException("page");
    if (page->RealParent()) throw core::InvalidOperationException("The page already has a parent");
    // Taken before the push, since afterwards TopPage would return the new page itself.
    const auto covered = TopPage();
    modalStack_.push_back(page);
    page->SetParent(this);
    if (covered) covered->SendDisappearing();
    page->SendAppearing();
    co_return;
}

async::Task<std::shared_ptr<Page>> Application::PopModalAsync() {
    if (modalStack_.empty()) throw core::InvalidOperationException("No page is shown modally");
    auto closed = std::move(modalStack_.back());
    modalStack_.pop_back();
    closed->SendDisappearing();
    if (const auto revealed = TopPage()) revealed->SendAppearing();
    if (closed->RealParent() == this) closed->SetParent(nullptr);
    // A page often closes itself from one of its own controls (a save
    // button): it must outlive that control's handler, so it goes on the
    // dispatcher's next turn at the earliest.
    async::Dispatcher::Main().Post([closed] {});
    co_return closed;
}

ApplicationProperties& Application::Properties() {
    // If reading the file throws, properties_ stays empty and the next call tries again. Once
    // made, the object is not replaced, so the returned reference lasts as long as the
    // application.
    if (!properties_)
        properties_ = std::make_unique<ApplicationProperties>(core::PlatformFolders::Personal() / "Library" /
                                                              "ApplicationProperties.txt");
    return *properties_;
}

void Application::CollectLogicalChildren(std::vector<Element*>& children) const {
    Element::CollectLogicalChildren(children);
    // The pointers do not own the pages; mainPage_ and modalStack_ do. Modal pages follow the main
    // page from the bottom of the stack up.
    if (mainPage_) children.push_back(mainPage_.get());
    for (const auto& page : modalStack_) children.push_back(page.get());
}

} // namespace platform::forms
