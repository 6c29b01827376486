#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelo::head {

// An encoded image as the browser receives it.
struct CachedImage {
    std::string ContentType;
    std::string Bytes;
};

// The one process-wide cache of images (thumbnails) by text key, usually a
// record's key. Bounded by the bytes it holds, dropping the least recently
// used images first; any thread may use it (the thumbnail workers fill it
// while the HTTP threads and the main thread read it).
class ImageCache {
public:
    static constexpr std::size_t DefaultCapacityBytes = 64u << 20;

    explicit ImageCache(std::size_t capacityBytes = DefaultCapacityBytes);

    static ImageCache& Instance();

    bool Contains(std::string_view key) const;
    void SetImage(std::shared_ptr<const CachedImage> image, std::string_view key);
    // Null when nothing is stored under the key.
    std::shared_ptr<const CachedImage> GetImage(std::string_view key);
    void Remove(std::string_view key);

private:
    struct Entry {
        std::string Key;
        std::shared_ptr<const CachedImage> Image;
    };
    using Order = std::list<Entry>;

    void EvictOverCapacity();

    std::size_t capacityBytes_;
    std::size_t heldBytes_ = 0;
    mutable std::mutex mutex_;
    Order order_; // most recently used first
    std::unordered_map<std::string_view, Order::iterator> index_; // views into Entry::Key
};

} // namespace kelo::head
