/*
 * A least recently used cache built from a list in order of use and a hash index pointing into it.
 * Storing or fetching moves an entry to the front, and eviction takes from the back. One mutex
 * guards the list, the index and the byte count, which have to change together.
 */
#include "head/app/ImageCache.h"

#include <utility>

namespace kelo::head {

namespace {

std::size_t SizeOf(const std::shared_ptr<const CachedImage>& image) {
    return image ? image->Bytes.size() : 0;
}

} // namespace

ImageCache::ImageCache(std::size_t capacityBytes) : capacityBytes_(capacityBytes) {}

ImageCache& ImageCache::Instance() {
    static ImageCache instance;
    return instance;
}

bool ImageCache::Contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return index_.contains(key);
}

// A null image may be stored: it counts as zero bytes, and Contains then says true while GetImage
// returns null.
void ImageCache::SetImage(std::shared_ptr<const CachedImage> image, std::string_view key) {
    std::lock_guard lock(mutex_);
    if (const auto found = index_.find(key); found != index_.end()) {
        heldBytes_ -= SizeOf(found->second->Image);
        heldBytes_ += SizeOf(image);
        found->second->Image = std::move(image);
        // Splicing relinks the node without moving it, so the index's iterator and its view of the
        // key stay valid.
        order_.splice(order_.begin(), order_, found->second);
    } else {
        heldBytes_ += SizeOf(image);
        order_.push_front(Entry{std::string(key), std::move(image)});
        // The view must be of the entry's own key, since the caller's text may not last.
        index_.emplace(order_.front().Key, order_.begin());
    }
    EvictOverCapacity();
}

std::shared_ptr<const CachedImage> ImageCache::GetImage(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return nullptr;
    }
    order_.splice(order_.begin(), order_, found->second);
    // The caller shares ownership, so a later eviction cannot free the image while it is in use.
    return found->second->Image;
}

void ImageCache::Remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (const auto found = index_.find(key); found != index_.end()) {
        heldBytes_ -= SizeOf(found->second->Image);
        const auto entry = found->second;
        // The index goes first because its key is a view into the list entry.
        index_.erase(found);
        order_.erase(entry);
    }
}

// The newest image stays even when it alone is over the capacity: the page
// that asked for it is about to show it.
void ImageCache::EvictOverCapacity() {
    // With a capacity of 100 and images of 60 (oldest), 30 and 50 bytes, 140 are held; dropping
    // the 60 leaves 80 and the loop ends.
    while (heldBytes_ > capacityBytes_ && order_.size() > 1) {
        auto& oldest = order_.back();
        heldBytes_ -= SizeOf(oldest.Image);
        index_.erase(oldest.Key);
        order_.pop_back();
    }
}

} // namespace kelo::head
