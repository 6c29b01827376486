#include "shared/ui/ServiceRequestHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kelo {
namespace {

// Keeps what it was asked and answers with a result only it can make.
class RecordingService {
public:
    std::unique_ptr<int> Request(ServiceRequest request) {
        requests.push_back(std::move(request));
        return std::make_unique<int>(static_cast<int>(requests.size()));
    }

    std::vector<ServiceRequest> requests;
};

static_assert(!ServiceRequestTarget<int>);

auto Fields(const ServiceRequest& r) { return std::tuple(r.Number, r.TextA, r.FlagA, r.FlagB, r.TextB); }

TEST(ServiceRequestHelperTest, EachShortcutFillsItsFieldsAndPassesTheAnswerBack) {
    RecordingService service;
    const auto first = ServiceRequestHelper::SendWithTextA(service, "first", 42, true, false);
    const auto second = ServiceRequestHelper::SendWithTextB(service, "second", false, true);
    ASSERT_EQ(service.requests.size(), 2u);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 2);

    // Number, TextA, FlagA, FlagB, TextB.
    EXPECT_EQ(Fields(service.requests[0]), std::tuple(42, std::string("first"), true, false, std::string()));
    EXPECT_EQ(Fields(service.requests[1]), std::tuple(0, std::string(), false, true, std::string("second")));
}

} // namespace
} // namespace kelo
