// Pictures as the owner's files hold them, which a cut copy, another program
// or a hostile sender may have written: a thumbnail is made or refused
// within a bounded memory and time (scripts/fuzz runs this target with the
// limits of picture.flags), fits its box, and leaves nothing behind that
// changes the next picture's thumbnail.
//
// The first byte picks the box, the others are the file.

#include "FuzzCheck.h"

#include "head/app/PictureCodec.h"
#include "head/app/Thumbnailer.h"

#include <turbojpeg.h>

#include <memory>
#include <string>

using kelo::fuzz::Require;
using kelo::head::PictureSize;

namespace {

// A small whole JPEG, made once; its thumbnail must come out the same after any input.
const std::string& GoodJpeg() {
    static const std::string jpeg = [] {
        constexpr int side = 32;
        std::string rgb(side * side * 3, '\0');
        for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<char>(i * 37 % 251);
        tjhandle handle = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(handle, reinterpret_cast<const unsigned char*>(rgb.data()), side, 0, side, TJPF_RGB, &out, &size,
                    TJSAMP_420, 90, 0);
        std::string bytes(reinterpret_cast<char*>(out), size);
        tjFree(out);
        tjDestroy(handle);
        return bytes;
    }();
    return jpeg;
}

const std::string& GoodThumbnail() {
    static const std::string bytes = kelo::head::MakeThumbnail(GoodJpeg(), {16, 16})->Bytes;
    return bytes;
}

// A thumbnail's size as its own header gives it.
PictureSize SizeOf(const kelo::head::CachedImage& image) {
    const std::string_view bytes = image.Bytes;
    if (image.ContentType == "image/png") {
        Require(bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR", "a PNG thumbnail without its header");
        const auto word = [&](std::size_t at) {
            int value = 0;
            for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        return {word(16), word(20)};
    }
    Require(image.ContentType == "image/jpeg", "a thumbnail neither JPEG nor PNG", image.ContentType);
    const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), tjDestroy);
    PictureSize size;
    int subsampling = 0;
    int colourspace = 0;
    Require(tjDecompressHeader3(handle.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                &size.Width, &size.Height, &subsampling, &colourspace)
                == 0,
            "a JPEG thumbnail that is no JPEG");
    return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const PictureSize box{16 << (data[0] % 6), 16 << (data[0] / 6 % 6)};
    const auto bytes = kelo::fuzz::AsText(data + 1, size - 1);
    const auto thumbnail = kelo::head::MakeThumbnail(bytes, box);
    if (thumbnail) {
        if (bytes.starts_with("\xFF\xD8"))
            Require(kelo::head::JpegDecodeAllowed(bytes), "a JPEG decoded beyond the limits");
        const PictureSize made = SizeOf(*thumbnail);
        Require(made.Width >= 1 && made.Height >= 1 && made.Width <= box.Width && made.Height <= box.Height,
                "a thumbnail outside its box");
    }
    const auto after = kelo::head::MakeThumbnail(GoodJpeg(), {16, 16});
    Require(after && after->Bytes == GoodThumbnail(), "a picture changed the next one's thumbnail");
    return 0;
}
