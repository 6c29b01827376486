#pragma once

// Pictures a damaged or hostile file can be, written byte by byte so that
// every marker is the one asked for: JPEGs whose coefficients are all zero
// (a grey picture) with any frame size and any scans, and PNG headers of
// any size. Shared by the picture tests and the thumbnail benchmark.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

// One scan: the components it codes (0-based), its band of coefficients and
// its successive approximation (as in SOS).
struct JpegScan {
    std::vector<int> Components;
    int Ss = 0;
    int Se = 0;
    int Ah = 0;
    int Al = 0;
};

namespace detail {

inline void PutWord(std::string& out, unsigned value) {
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

inline void PutSegment(std::string& out, unsigned marker, const std::string& body) {
    out += '\xFF';
    out += static_cast<char>(marker);
    PutWord(out, static_cast<unsigned>(body.size() + 2));
    out += body;
}

// Entropy-coded bits, most significant first, with 0xFF stuffed.
class BitWriter {
public:
    void Put(std::uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned>(byte_ << 1 | (bits >> i & 1));
            if (++filled_ == 8) Flush();
        }
    }
    // Zero bits in bulk: whole zero bytes need no stuffing.
    void PutZeros(std::int64_t count) {
        while (count > 0 && filled_ != 0) Put(0, 1), --count;
        out_.append(static_cast<std::size_t>(count / 8), '\0');
        Put(0, static_cast<int>(count % 8));
    }
    std::string Finish() {
        while (filled_ != 0) Put(1, 1);
        return out_;
    }

private:
    void Flush() {
        out_ += static_cast<char>(byte_);
        if (byte_ == 0xFF) out_ += '\0';
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    unsigned byte_ = 0;
    int filled_ = 0;
};

// Runs of empty blocks: symbol r<<4 (EOBr) then r bits, 2^r to 2^(r+1)-1 blocks.
// The AC table gives EOB0 to EOB14 codes of four bits, 0 to 14.
inline void PutEndOfBandRuns(BitWriter& bits, std::int64_t blocks) {
    while (blocks > 0) {
        int r = 0;
        while (r < 14 && (std::int64_t{2} << r) <= blocks) ++r;
        const std::int64_t run = std::min<std::int64_t>(blocks, (std::int64_t{2} << r) - 1);
        bits.Put(static_cast<std::uint32_t>(r), 4);
        bits.Put(static_cast<std::uint32_t>(run - (std::int64_t{1} << r)), r);
        blocks -= run;
    }
}

} // namespace detail

// A JPEG of the given size and components (1 or 3, none subsampled), coded
// progressively (SOF2) with the given scans, or as one baseline scan (SOF0)
// when there are none. Every block's coefficients are zero.
inline std::string ZeroJpeg(int width, int height, int components, const std::vector<JpegScan>& scans) {
    using namespace detail;
    std::string out = "\xFF\xD8";
    PutSegment(out, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame(1, '\x08');
    PutWord(frame, static_cast<unsigned>(height));
    PutWord(frame, static_cast<unsigned>(width));
    frame += static_cast<char>(components);
    for (int c = 0; c < components; ++c) frame += {static_cast<char>(c + 1), '\x11', '\0'};
    PutSegment(out, scans.empty() ? 0xC0 : 0xC2, frame);
    // DC: one code, "0", for a difference of nothing. AC: EOB0 to EOB14.
    std::string tables(1, '\x00');                        // DC table 0
    tables += '\x01' + std::string(15, '\0') + '\0';      // one code of one bit: 0
    tables += '\x10' + std::string(3, '\0') + '\x0F' + std::string(12, '\0'); // AC table 0: 15 of four bits
    for (int r = 0; r < 15; ++r) tables += static_cast<char>(r << 4);
    PutSegment(out, 0xC4, tables);

    const std::int64_t blocks = std::int64_t{(width + 7) / 8} * ((height + 7) / 8);
    const auto scanHeader = [&](const std::vector<int>& coded, int ss, int se, int ah, int al) {
        std::string header(1, static_cast<char>(coded.size()));
        for (const int c : coded) header += {static_cast<char>(c + 1), '\0'};
        header += {static_cast<char>(ss), static_cast<char>(se), static_cast<char>(ah << 4 | al)};
        PutSegment(out, 0xDA, header);
    };
    if (scans.empty()) {
        std::vector<int> all;
        for (int c = 0; c < components; ++c) all.push_back(c);
        scanHeader(all, 0, 63, 0, 0);
        BitWriter bits;
        for (std::int64_t i = 0; i < blocks * components; ++i) bits.Put(0, 5); // DC "0", then EOB0 "0000"
        out += bits.Finish();
    }
    for (const auto& scan : scans) {
        scanHeader(scan.Components, scan.Ss, scan.Se, scan.Ah, scan.Al);
        BitWriter bits;
        const std::int64_t coded = blocks * static_cast<std::int64_t>(scan.Components.size());
        if (scan.Ss == 0) bits.PutZeros(coded); // a first DC scan's "0" codes, or a refinement's zero bits
        else PutEndOfBandRuns(bits, coded);
        out += bits.Finish();
    }
    return out + "\xFF\xD9";
}

// The scans of a valid progression for one component that codes each AC
// coefficient on its own, bit by bit from bit `topBit` down: 1 + 63 *
// (topBit + 1) scans, each over the whole frame.
inline std::vector<JpegScan> BitByBitScans(int topBit) {
    std::vector<JpegScan> scans{{{0}, 0, 0, 0, 0}};
    for (int k = 1; k <= 63; ++k) {
        scans.push_back({{0}, k, k, 0, topBit});
        for (int bit = topBit; bit > 0; --bit) scans.push_back({{0}, k, k, bit, bit - 1});
    }
    return scans;
}

// A 4:4:4 progressive JPEG's header and the first bytes of its DC scan, cut
// to `size` bytes with an end marker: the frame's coefficients are asked
// for before any of its data is read.
inline std::string CutProgressiveJpeg(int width, int height, std::size_t size) {
    std::string jpeg = ZeroJpeg(width, height, 3, {{{0, 1, 2}, 0, 0, 0, 0}});
    jpeg.resize(size - 2);
    return jpeg + "\xFF\xD9";
}

// Many scans that repeat one band, each over the whole frame.
inline std::string RepeatedScansJpeg(int width, int height, int scans) {
    std::vector<JpegScan> list{{{0}, 0, 0, 0, 0}};
    for (int i = 0; i < scans; ++i) list.push_back({{0}, 1, 63, 0, 0});
    return ZeroJpeg(width, height, 1, list);
}

// A file the picture fuzzing found, under the name it goes by.
struct Finding {
    std::string File;
    std::string Bytes;
};

// The JPEGs that asked a thumbnail for more memory or time than it may take.
inline std::vector<Finding> JpegFindings() {
    return {
        // The frame's coefficients (578 MiB) are asked for before any data.
        {"progressive-10000x10000-924-bytes.jpg", CutProgressiveJpeg(10000, 10000, 924)},
        // A whole picture, but its coefficients are more than allowed.
        {"progressive-7000x7000-444.jpg", ZeroJpeg(7000, 7000, 3, {{{0, 1, 2}, 0, 0, 0, 0}})},
        // A valid progression whose 694 scans each go over the frame.
        {"progressive-694-scans.jpg", ZeroJpeg(256, 256, 1, BitByBitScans(10))},
        // Fewer scans than the decoder's own limit, but too much work in all.
        {"progressive-4096x4096-253-scans.jpg", ZeroJpeg(4096, 4096, 1, BitByBitScans(3))},
        // One band over and over.
        {"progressive-1000-repeated-scans.jpg", RepeatedScansJpeg(2048, 2048, 1000)},
    };
}

// A PNG signature and IHDR chunk (8-bit RGB) declaring the given size, with
// nothing after it.
inline std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1A\n";
    png += std::string("\0\0\0\x0D", 4) + "IHDR";
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(side >> shift & 0xFF);
    png += std::string("\x08\x02\0\0\0", 5);
    return png + std::string(4, '\0'); // the CRC, unchecked before the size
}

} // namespace hostile
