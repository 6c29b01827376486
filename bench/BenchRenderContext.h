#pragma once

// What a renderer drawn by a benchmark asks of the screen: the files whose
// thumbnails its cells ask for (and in which box), and an id for itself.
#include "head/app/Thumbnailer.h"
#include "platform/forms/Image.h"
#include "platform/web/render/ElementRenderer.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RecordingImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
    std::string ThumbnailUrlOf(const platform::forms::ImageSource& source, int width, int height) override {
        const auto* file = dynamic_cast<const platform::forms::FileImageSource*>(&source);
        if (!file) return {};
        Asked.push_back({file->File(), kelo::head::PictureSize{width, height}});
        return "/t/" + std::to_string(Asked.size());
    }
    std::vector<std::pair<std::filesystem::path, kelo::head::PictureSize>> Asked;
};

class RecordingContext final : public platform::web::RenderContext {
public:
    platform::web::Node Render(platform::forms::Element&) override { return platform::web::Node("div"); }
    std::string IdOf(platform::forms::Element&) override { return "e1"; }
    platform::web::IImageUrls& Images() override { return Urls; }
    RecordingImages Urls;
};

} // namespace bench
