/*
 * Wraps a chooser page in a sheet and pushes it modally on the caller's navigation; a push that
 * fails ends the task with its failure.
 */
#include "shared/viewmodels/VehicleAndShopEditor.h"

#include "platform/forms/INavigation.h"
#include "shared/ui/NavigationPages.h"

namespace kelo {

platform::async::Task<> PresentChooserSheetAsync(platform::forms::INavigation& navigation,
                                                 std::shared_ptr<platform::forms::Page> chooser) {
    auto sheet = std::make_shared<SheetContainerPage>(std::move(chooser), 4, 3);
    auto presenting = navigation.PushModalAsync(std::move(sheet));
    co_await presenting;
}

} // namespace kelo
