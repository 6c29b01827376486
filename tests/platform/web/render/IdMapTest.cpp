#include "platform/web/render/IdMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace {

using platform::web::IdMap;

// Many additions and erasures, so that probe runs wrap around the array, the
// array grows, and erasures close gaps in the middle of runs; the map is
// compared with a standard map of the values' addresses after each step,
// and each id's hot value is checked to move with it.
TEST(IdMapTest, FindsEveryValueAtItsAddressUntilErased) {
    struct Case {
        const char* what;
        std::int64_t stride;
    };
    const Case cases[] = {{"ids one after another", 1}, {"ids far apart", 1'000'003}, {"ids a power of two apart", 1 << 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdMap<std::int64_t, std::int64_t> map;
        std::unordered_map<std::int64_t, std::int64_t*> expected;
        std::mt19937_64 random(7);
        for (int step = 0; step < 3000; ++step) {
            const std::int64_t id = (1 + static_cast<std::int64_t>(random() % 200)) * c.stride;
            if (random() % 3 == 0) {
                map.Erase(id); // also when absent: nothing happens
                expected.erase(id);
            } else if (!expected.contains(id)) {
                std::int64_t& value = map.Add(id, -id);
                value = id;
                expected[id] = &value;
            }
            for (std::int64_t k = 1; k <= 200; ++k) {
                const auto found = expected.find(k * c.stride);
                const bool in = found != expected.end();
                ASSERT_EQ(map.Find(k * c.stride), in ? found->second : nullptr) << "step " << step;
                ASSERT_EQ(map.HotOf(k * c.stride), in ? -k * c.stride : 0) << "step " << step;
            }
        }
        EXPECT_EQ(map.Size(), expected.size());
        std::size_t visited = 0;
        map.ForEach([&](std::int64_t id, std::int64_t& value) {
            EXPECT_EQ(value, id);
            EXPECT_TRUE(expected.contains(id));
            ++visited;
        });
        EXPECT_EQ(visited, expected.size());
    }
}

} // namespace
