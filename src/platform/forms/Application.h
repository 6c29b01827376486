#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Element.h"
#include "platform/forms/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {

class Page;

// The application's persistent properties: small values by text key that
// outlive the process. Every change is written through to the file at once,
// so nothing depends on the application being put to sleep in an orderly
// way. Texts, booleans, whole numbers and floating-point numbers are kept.
class ApplicationProperties {
public:
    // Reads the file; a missing file gives no entries, an unreadable entry is
    // skipped with a warning. File-system errors pass through.
    explicit ApplicationProperties(std::filesystem::path file);

    bool ContainsKey(std::string_view key) const;
    // The value under the key, or nothing.
    std::optional<Value> TryGetValue(std::string_view key) const;
    // ArgumentException for a value of another type (nothing is stored then);
    // file-system errors pass through.
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);
    std::size_t Count() const noexcept { return values_.size(); }

    const std::filesystem::path& File() const noexcept { return file_; }

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

// The running application: the root of resource lookups, its main page,
// the one modal stack over it, its persistent properties and its
// lifecycle. The last one created is the current one until it is destroyed.
class Application : public Element {
public:
    KELO_ELEMENT_KIND(Application, Element)

    Application();
    ~Application() override;

    // The current application, or null.
    static Application* Current() noexcept;

    std::shared_ptr<Page> MainPage() const { return mainPage_; }
    // Closes the modal pages, lets the old main page disappear and the new
    // one appear.
    void SetMainPage(std::shared_ptr<Page> page);

    // The pages shown modally over the main page, oldest first.
    const std::vector<std::shared_ptr<Page>>& ModalStack() const noexcept { return modalStack_; }
    // The page the user sees: the top modal page, or else the main page.
    std::shared_ptr<Page> TopPage() const;
    // The shown page disappears and the pushed page appears. ArgumentNullException
    // for null; InvalidOperationException for a page that already has a parent.
    async::Task<> PushModalAsync(std::shared_ptr<Page> page);
    // The closed page; the page below it appears again. InvalidOperationException
    // when no page is shown modally.
    async::Task<std::shared_ptr<Page>> PopModalAsync();

    // Kept in the personal folder; read when first used.
    ApplicationProperties& Properties();

    // The platform head (or a test) reports the lifecycle with these.
    void SendStart() { OnStart(); }
    void SendSleep() { OnSleep(); }
    void SendResume() { OnResume(); }

protected:
    virtual void OnStart() {}
    virtual void OnSleep() {}
    virtual void OnResume() {}

    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    std::shared_ptr<Page> mainPage_;
    std::vector<std::shared_ptr<Page>> modalStack_;
    std::unique_ptr<ApplicationProperties> properties_;
};

} // namespace platform::forms
