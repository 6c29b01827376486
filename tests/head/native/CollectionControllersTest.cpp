/*
 * Checks how the vehicle and container controllers turn a list of records into one section of
 * display items. A controller fills its Sections when constructed and replaces them on Build, so
 * the tests read the section straight after construction or keep the old one to compare with the
 * rebuilt one.
 */
#include "head/native/CollectionControllers.h"

#include "shared/data/models/VehicleModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace kelo::head;

TEST(CollectionControllerTest, AnEmptySourceGivesOneEmptySection) {
    VehicleCollectionController controller;
    ASSERT_EQ(controller.Sections.size(), 1u);
    EXPECT_TRUE(controller.Sections[0]->Items.empty());
    EXPECT_FALSE(controller.Sections[0]->Identifier.empty());
}

TEST(CollectionControllerTest, EveryBuildMakesNewIdentifiersInTheRecordsOrder) {
    std::vector<std::shared_ptr<kelo::VehicleModel>> vehicles;
    for (const char* name : {"Zafira", "Astra"}) {
        auto vehicle = std::make_shared<kelo::VehicleModel>();
        vehicle->SetId(platform::core::Guid::NewGuid());
        vehicle->SetName(std::string(name));
        vehicles.push_back(vehicle);
    }
    // Only the first vehicle gets a number, so its detail reads "2019" and the other's stays
    // empty.
    vehicles[0]->SetNumber1(2019);
    VehicleCollectionController controller(vehicles);
    // Kept as a copy, so the old section can still be compared after Build has put a new one in
    // its place.
    const auto first = controller.Sections[0];
    ASSERT_EQ(first->Items.size(), 2u);
    EXPECT_EQ(first->Items[0]->Name, "Zafira");
    EXPECT_EQ(first->Items[0]->Detail, "2019");
    EXPECT_EQ(first->Items[1]->Detail, "");
    EXPECT_EQ(first->Items[1]->Key, vehicles[1]->Id());

    controller.Build(vehicles);
    const auto second = controller.Sections[0];
    EXPECT_NE(second->Identifier, first->Identifier);
    EXPECT_NE(second->Items[0], first->Items[0]) << "items are compared by identity";
    EXPECT_EQ(second->Items[0]->Key, first->Items[0]->Key);
}

TEST(CollectionControllerTest, AContainerWithoutASecondTextHasAnEmptySubtitle) {
    ContainerCollectionController controller({{1, {}, "Receipts", std::nullopt, 2}, {2, {}, "Invoices", "2024", 0}});
    const auto& items = controller.Sections[0]->Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Subtitle, "");
    EXPECT_EQ(items[0]->Style, 2);
    EXPECT_EQ(items[1]->Subtitle, "2024");
}

} // namespace
