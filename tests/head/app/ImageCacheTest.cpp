/*
 * Checks a cache of shared images under string keys, whose capacity is weighed against the size of
 * the images and which gives up the least recently used first. Storing and reading both count as
 * use.
 */
#include "head/app/ImageCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using kelo::head::CachedImage;
using kelo::head::ImageCache;

std::shared_ptr<const CachedImage> ImageOf(std::size_t bytes) {
    return std::make_shared<const CachedImage>(CachedImage{"image/png", std::string(bytes, 'x')});
}

TEST(ImageCacheTest, StoresReplacesAndRemoves) {
    ImageCache cache;
    EXPECT_FALSE(cache.Contains("a"));
    EXPECT_EQ(cache.GetImage("a"), nullptr);

    const auto first = ImageOf(3);
    cache.SetImage(first, "a");
    EXPECT_TRUE(cache.Contains("a"));
    // Compares pointers: the cache hands back the stored object, not a copy.
    EXPECT_EQ(cache.GetImage("a"), first);

    const auto second = ImageOf(4);
    cache.SetImage(second, "a");
    EXPECT_EQ(cache.GetImage("a"), second);

    cache.Remove("a");
    // Removing a key that is already gone must do nothing.
    cache.Remove("a");
    EXPECT_FALSE(cache.Contains("a"));
}

TEST(ImageCacheTest, DropsTheLeastRecentlyUsedOverCapacity) {
    ImageCache cache(10);
    cache.SetImage(ImageOf(4), "a");
    cache.SetImage(ImageOf(4), "b");
    EXPECT_NE(cache.GetImage("a"), nullptr); // a is now the more recent
    // Two images make 8 of 10; the third would make 12, so one has to go. The read above made b
    // the oldest, and dropping it brings the total back to 8.
    cache.SetImage(ImageOf(4), "c");
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_TRUE(cache.Contains("c"));

    cache.SetImage(ImageOf(20), "big"); // alone over capacity: kept, the rest go
    EXPECT_TRUE(cache.Contains("big"));
    EXPECT_FALSE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("c"));
}

TEST(ImageCacheTest, ReadersOnOtherThreadsWhileTheMainThreadFills) {
    // At 30 bytes each, 33 of the 50 keys fit, so images are dropped while readers look them up. A
    // reader's shared pointer keeps its image alive even then.
    ImageCache cache(1000);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&cache] {
            for (int i = 0; i < 2000; ++i) {
                if (auto image = cache.GetImage(std::to_string(i % 50))) {
                    EXPECT_EQ(image->ContentType, "image/png");
                }
            }
        });
    }
    for (int i = 0; i < 2000; ++i) cache.SetImage(ImageOf(30), std::to_string(i % 50));
    // The readers hold a reference to the cache, so they must end before it goes out of scope.
    for (auto& reader : readers) reader.join();
}

TEST(ImageCacheTest, OneInstance) {
    EXPECT_EQ(&ImageCache::Instance(), &ImageCache::Instance());
}

} // namespace
