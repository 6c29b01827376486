#pragma once

// Camera-sized photos for the picture benchmarks, and the hand-written
// thumbnail they are measured against: the file read and TurboJPEG's
// scaled decode and encode, called directly.
#include "head/app/Thumbnailer.h"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kPhotoWidth = 4000;
inline constexpr int kPhotoHeight = 3000;
inline constexpr int kQuality = 85; // as the program's thumbnails
inline constexpr int kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

// A photo-like picture: smooth light over the frame, a few shapes, and
// sensor noise, so that the file is as large as a camera's (about 3 MB).
inline std::string MakePhoto(int seed) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kPhotoWidth) * kPhotoHeight * 3);
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed) * 7919u;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = static_cast<int>(state & 31) - 16;
            const bool inShape = ((x / 500 + y / 375 + seed) % 3) == 0;
            unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
            const int base[3] = {x * 200 / kPhotoWidth + (inShape ? 40 : 0), y * 180 / kPhotoHeight + seed % 50,
                                 (x + y) * 120 / (kPhotoWidth + kPhotoHeight) + (inShape ? 0 : 60)};
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<unsigned char>(std::clamp(base[c] + noise, 0, 255));
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), kPhotoWidth, 0, kPhotoHeight, TJPF_RGB, &out, &size, TJSAMP_420, 92, 0);
    std::string jpeg(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

// --- The hand-written side --------------------------------------------------

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The smallest decoder scale that still covers the fitted size, the decode
// at that scale and its encode, with one decompressor and one compressor.
inline std::string DirectThumbnail(tjhandle decompressor, tjhandle compressor, const std::string& jpeg,
                                   kelo::head::PictureSize box) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    tjDecompressHeader3(decompressor, bytes, jpeg.size(), &width, &height, &subsampling, &colourspace);
    const double fit = std::min({1.0, static_cast<double>(box.Width) / width, static_cast<double>(box.Height) / height});
    const int wantedWidth = static_cast<int>(width * fit + 0.5);
    const int wantedHeight = static_cast<int>(height * fit + 0.5);
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor scale{1, 1};
    for (int i = 0; i < count; ++i) {
        const auto f = factors[i];
        if (f.num <= f.denom && TJSCALED(width, f) >= wantedWidth && TJSCALED(height, f) >= wantedHeight
            && TJSCALED(width, f) < TJSCALED(width, scale))
            scale = f;
    }
    const int scaledWidth = TJSCALED(width, scale);
    const int scaledHeight = TJSCALED(height, scale);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(scaledWidth) * scaledHeight * 4);
    tjDecompress2(decompressor, bytes, jpeg.size(), pixels.data(), scaledWidth, 0, scaledHeight, kPixelFormat, 0);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, pixels.data(), scaledWidth, 0, scaledHeight, kPixelFormat, &out, &size, TJSAMP_420, kQuality,
                0);
    std::string encoded(reinterpret_cast<char*>(out), size);
    tjFree(out);
    return encoded;
}

} // namespace bench
