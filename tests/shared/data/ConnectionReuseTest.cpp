// A context gives its connection back when it is disposed, and the next
// context on the same file may take it, with the file's schema read and its
// statements prepared. What must hold all the same: a file deleted and made
// anew is a new file, an unfinished transaction goes with its context, and
// every context checks the schema steps of the file as it is now.
#include "support/DatabaseFixture.h"

#include "shared/data/DataTestSupport.h"

#include <filesystem>

using namespace kelo;
using namespace datatest;

namespace {

class ConnectionReuseTest : public testsupport::DatabaseTest {
protected:
    void AddVehicle(AppDbContext& context, const std::string& name) const {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = platform::core::Guid::NewGuid();
        vehicle->Name = name;
        context.Vehicle().Add(vehicle);
        context.SaveChanges();
    }
};

TEST_F(ConnectionReuseTest, AFileMadeAnewAtTheSamePathIsReadAsTheNewFile) {
    {
        auto context = NewContext();
        AddVehicle(*context, "in the old file");
    }
    std::filesystem::remove(DatabasePath());

    auto context = NewContext();
    EXPECT_EQ(RowCount(context->GetConnection(), "Vehicle"), 0);
    AddVehicle(*context, "in the new file");
    EXPECT_EQ(RowCount(context->GetConnection(), "Vehicle"), 1);
}

TEST_F(ConnectionReuseTest, AnUnfinishedTransactionEndsWithItsContext) {
    {
        auto context = NewContext();
        context->GetConnection().BeginImmediate();
        AddVehicle(*context, "never committed");
    }
    auto context = NewContext();
    EXPECT_FALSE(context->GetConnection().InTransaction());
    EXPECT_EQ(RowCount(context->GetConnection(), "Vehicle"), 0);
    // The write lock went with the transaction.
    AddVehicle(*context, "committed");
    EXPECT_EQ(RowCount(context->GetConnection(), "Vehicle"), 1);
}

TEST_F(ConnectionReuseTest, EveryContextChecksTheSchemaOfTheFileAsItIsNow) {
    {
        auto context = NewContext();
        auto& connection = context->GetConnection();
        for (const auto& table : TableNames()) connection.Execute("DROP TABLE \"" + table + "\"");
        connection.Execute("DELETE FROM \"__MigrationHistory\"");
    }
    auto context = NewContext();
    AddVehicle(*context, "in the rebuilt schema");
    EXPECT_EQ(RowCount(context->GetConnection(), "Vehicle"), 1);
}

} // namespace
