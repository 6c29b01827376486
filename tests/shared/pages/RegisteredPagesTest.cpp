// Every page a menu, a tab or a shortcut can open is built and shown once
// over a database with a vehicle, under strict bindings: a misspelt binding
// path or a value its property cannot take in any registered page fails here,
// before an owner opens that page.

#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "shared/app/AppPages.h"
#include "shared/app/PageRegistry.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

class RegisteredPagesTest : public testsupport::VehiclePhotoTest {
protected:
    testsupport::FakeServices services;
};

TEST_F(RegisteredPagesTest, EveryRegisteredPageShowsUnderStrictBindings) {
    PageRegistry registry;
    RegisterAppPages(registry);
    const auto entries = registry.Entries();
    ASSERT_FALSE(entries.empty());
    for (const auto& [menu, kind] : entries) {
        SCOPED_TRACE("menu " + std::to_string(static_cast<int>(menu)) + ", kind " + std::to_string(kind));
        const auto page = registry.Create(menu, kind);
        // An entry that forwards to another menu's page opens nothing while that page is not registered.
        if (!page) continue;
        // Wrapped pages come with their own navigation and are shown modally.
        const bool modal = std::dynamic_pointer_cast<platform::forms::NavigationPage>(page) != nullptr;
        if (modal)
            (void)Navigation().PushModalAsync(page);
        else
            (void)Navigation().PushAsync(page);
        Settle();
        driver.FinishAnimations();
        Settle();
        if (modal)
            (void)Navigation().PopModalAsync();
        (void)Navigation().PopToRootAsync();
        Settle();
    }
}

} // namespace
} // namespace kelo
