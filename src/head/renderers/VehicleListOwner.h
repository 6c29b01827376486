#pragma once

#include "head/native/ContextMenuDelegates.h"
#include "platform/forms/Value.h"

#include <memory>
#include <vector>

namespace kelo {
class VehicleListViewModel;
}

namespace kelo::head {

// The garage's view model as the owner of its vehicles, for the garage's
// cards and the vehicle lists: a tap or Edit opens the vehicle form, the
// second action makes the vehicle the current one, the fourth opens its
// photos and files page, and Delete asks the owner first and then deletes
// (or says which records still use the vehicle).
class VehicleListOwner final : public IRecordListOwner {
public:
    explicit VehicleListOwner(std::shared_ptr<VehicleListViewModel> viewModel);

    std::vector<platform::forms::Value> Records() const override;
    platform::async::Task<> EditAsync(platform::forms::Value record) override;
    platform::async::Task<> DeleteAsync(platform::forms::Value record) override;
    platform::async::Task<> SecondActionAsync(platform::forms::Value record) override;
    platform::async::Task<> FourthActionAsync(platform::forms::Value record) override;

    // The owner over a binding context that is the garage's view model; null otherwise.
    static std::shared_ptr<IRecordListOwner> Of(const platform::forms::Value& context);

private:
    std::shared_ptr<VehicleListViewModel> viewModel_;
};

} // namespace kelo::head
