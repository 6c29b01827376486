#include "shared/data/facades/PageAlert.h"

#include "platform/core/DependencyService.h"
#include "shared/app/AppResources.h"

#include <utility>

namespace kelo {

platform::async::Task<> ShowNoticeAsync(std::string message) {
    auto alerts = platform::core::DependencyService::Get<IPageAlertService>();
    auto shown = alerts->DisplayAlertAsync(AppResources::NoticeTitleText(), std::move(message),
                                           AppResources::OkButtonText(),
                                           AppResources::CancelButtonText());
    // A notice asks nothing: which button closed it does not matter.
    (void)co_await shown;
}

} // namespace kelo
