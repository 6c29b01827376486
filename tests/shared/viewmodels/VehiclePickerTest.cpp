// The vehicles to choose from: built from the stored vehicles in the order
// asked for, kept when none is stored, and the choice by key.

#include "platform/async/Dispatcher.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::Guid;

// Opens the picker's loading and choosing to the tests: LoadAsync forwards to
// LoadVehiclesFromAsync, and the using declarations make the two select methods public.
// VehicleChoicesTest checks the ordering on plain records without a store, while VehiclePickerTest
// loads through a facade and follows choices and selection from one load to the next.
class Picking final : public WithVehiclePicker<ViewModelBase> {
public:
    platform::async::Task<> LoadAsync(IVehicleFacade& facade, VehicleOrder order) {
        return LoadVehiclesFromAsync(facade, order);
    }
    using WithVehiclePicker::SelectFirstVehicle;
    using WithVehiclePicker::SelectVehicleById;
};

// Every text is built from the name, as in "a make" and "a plate", so a text copied into the wrong
// field shows up.
std::shared_ptr<Vehicle> StoredVehicle(const std::string& name, bool isDefault) {
    auto vehicle = std::make_shared<Vehicle>();
    vehicle->Id = Guid::NewGuid();
    vehicle->Name = name;
    vehicle->Text1 = name + " make";
    vehicle->Detail9 = name + " plate";
    vehicle->Flag1 = isDefault;
    return vehicle;
}

std::vector<std::string> Names(const Picking& picking) {
    std::vector<std::string> names;
    for (const auto& vehicle : picking.Vehicles()) names.push_back(vehicle->Name().value_or(""));
    return names;
}

TEST(VehicleChoicesTest, TheDefaultVehicleComesFirstAndEqualFlagsKeepTheStoredOrder) {
    // The flags alternate so that both groups have two members. Default first then gives b, d and
    // after them a, c, which shows that neither group was reordered.
    const std::vector<std::shared_ptr<Vehicle>> stored = {StoredVehicle("a", false), StoredVehicle("b", true),
                                                          StoredVehicle("c", false), StoredVehicle("d", true)};
    const auto names = [](const std::vector<std::shared_ptr<VehicleModel>>& models) {
        std::vector<std::string> result;
        for (const auto& model : models) result.push_back(model->Name().value_or(""));
        return result;
    };
    EXPECT_EQ(names(VehicleChoices(stored, VehicleOrder::AsStored)), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(names(VehicleChoices(stored, VehicleOrder::DefaultFirst)),
              (std::vector<std::string>{"b", "d", "a", "c"}));
    // Copies the shared pointer, so the model outlives the temporary vector it came from.
    const auto first = VehicleChoices(stored, VehicleOrder::AsStored).front();
    EXPECT_EQ(first->Id(), stored[0]->Id);
    EXPECT_EQ(first->Text1(), "a make");
    EXPECT_EQ(first->Detail9(), "a plate");
    EXPECT_FALSE(first->Flag1()) << "only the key and the three texts are copied";
}

class VehiclePickerTest : public testsupport::ViewModelTest {
protected:
    void Load(VehicleOrder order = VehicleOrder::AsStored) {
        (void)picking.LoadAsync(facade, order);
        // The task is dropped, so draining the dispatcher is what carries the load through before
        // a test looks at the choices.
        platform::async::Dispatcher::Main().RunUntilIdle();
    }

    // LoadAsync takes the facade by reference. Declared before picking, it is also destroyed after
    // it.
    VehicleFacade facade;
    Picking picking;
};

TEST_F(VehiclePickerTest, WithoutStoredVehiclesNothingIsChosenAndALaterEmptyLoadKeepsTheChoices) {
    Load();
    // Choosing the first of no vehicles has to give null.
    picking.SelectFirstVehicle();
    EXPECT_EQ(picking.Vehicles().Count(), 0u);
    EXPECT_EQ(picking.SelectedVehicle(), nullptr);

    auto stored = StoredVehicle("Van", false);
    (void)facade.AddAsync(stored);
    Load();
    picking.SelectFirstVehicle();
    EXPECT_EQ(Names(picking), (std::vector<std::string>{"Van"}));
    // Compares pointers: the selection is the listed object itself, not an equal copy.
    EXPECT_EQ(picking.SelectedVehicle(), picking.Vehicles()[0]);

    // Van is selected at this point, so an unknown key has to clear the choice and not leave the
    // old one standing.
    picking.SelectVehicleById(Guid::NewGuid());
    EXPECT_EQ(picking.SelectedVehicle(), nullptr) << "no choice has that key";
    picking.SelectVehicleById(stored->Id);
    EXPECT_EQ(picking.SelectedVehicle(), picking.Vehicles()[0]);

    (void)facade.DeleteByIdAsync(stored->Id);
    // The store is empty again, yet Van stays on offer although its record is gone.
    Load();
    EXPECT_EQ(Names(picking), (std::vector<std::string>{"Van"})) << "an empty result leaves the choices";
}

} // namespace
} // namespace kelo
