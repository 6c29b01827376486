#pragma once

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Application.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "shared/ui/AlertService.h"
#include "support/DatabaseFixture.h"

#include <memory>

namespace testsupport {

// A running application whose main page is a navigation page around an
// empty root page, a fresh database, the dialog services and a driver that
// answers the alerts as a person would.
class ViewModelTest : public DatabaseTest {
protected:
    ViewModelTest() {
        root->SetTitle("Root");
        app->SetMainPage(navigation);
    }

    void SetUp() override {
        DatabaseTest::SetUp();
        platform::core::DependencyService::Register<kelo::IAlertService>(std::make_shared<kelo::AlertService>());
        platform::core::DependencyService::Register<kelo::IPageAlertService>(
            std::make_shared<kelo::PageAlertService>());
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<kelo::IAlertService>();
        platform::core::DependencyService::Unregister<kelo::IPageAlertService>();
        DatabaseTest::TearDown();
    }

    platform::forms::INavigation& Navigation() { return root->Navigation(); }

    // Runs the main thread until nothing is left to do.
    static void Settle() { platform::async::Dispatcher::Main().RunUntilIdle(); }
    // The task's result once the main thread has settled.
    template <class T>
    static T Await(platform::async::Task<T> task) {
        Settle();
        return task.Result();
    }

    std::unique_ptr<platform::forms::Application> app = std::make_unique<platform::forms::Application>();
    std::shared_ptr<platform::forms::ContentPage> root = std::make_shared<platform::forms::ContentPage>();
    std::shared_ptr<platform::forms::NavigationPage> navigation =
        std::make_shared<platform::forms::NavigationPage>(root);
    platform::forms::TestDriver driver{*app};
};

} // namespace testsupport
