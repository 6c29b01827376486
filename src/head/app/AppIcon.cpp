/*
 * Draws one icon in two ways: AppIconSvg returns fixed markup, while AppIconPng paints the same
 * shapes with cairo and collects the encoded PNG in a string. Both work on a square of 100 units.
 * The constants feed the PNG alone and the markup repeats their values as text, so a change to one
 * has to be made in the other.
 */
#include "head/app/AppIcon.h"

#include "platform/core/Errors.h"

#include <cairo.h>

#include <memory>
#include <numbers>

namespace kelo::head {

namespace {

// The drawing on a side of 100: the tint's rounded square, a ring, its hub
// and three spokes.
constexpr double kCorner = 22;
constexpr double kRing = 30;
constexpr double kRingWidth = 9;
constexpr double kHub = 9;
constexpr double kSpokeWidth = 8;
// The bytes 32, 114 and 237 are 20, 72 and ED in hexadecimal, the #2072ED of the markup.
constexpr double kTint[] = {32 / 255.0, 114 / 255.0, 237 / 255.0};

} // namespace

std::string AppIconSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
           "<rect width=\"100\" height=\"100\" rx=\"22\" fill=\"#2072ED\"/>"
           "<g fill=\"none\" stroke=\"#fff\" stroke-linecap=\"round\">"
           "<circle cx=\"50\" cy=\"50\" r=\"30\" stroke-width=\"9\"/>"
           "<path d=\"M20 50H80M50 50V80\" stroke-width=\"8\"/></g>"
           "<circle cx=\"50\" cy=\"50\" r=\"9\" fill=\"#fff\"/></svg>";
}

std::string AppIconPng(int side) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_t* c = cr.get();
    // Line widths scale with the shapes: at a side of 200 the ring's 9 units become 18 pixels.
    cairo_scale(c, side / 100.0, side / 100.0);

    cairo_new_sub_path(c);
    // Angles grow clockwise because y points down; cairo_arc joins each corner to the one before
    // with a straight edge.
    cairo_arc(c, 100 - kCorner, kCorner, kCorner, -std::numbers::pi / 2, 0);
    cairo_arc(c, 100 - kCorner, 100 - kCorner, kCorner, 0, std::numbers::pi / 2);
    cairo_arc(c, kCorner, 100 - kCorner, kCorner, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(c, kCorner, kCorner, kCorner, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(c);
    cairo_set_source_rgb(c, kTint[0], kTint[1], kTint[2]);
    cairo_fill(c);

    cairo_set_source_rgb(c, 1, 1, 1);
    // A round cap adds half the spoke's width: 30 + 4 = 34, which stays inside the ring's outer
    // edge at 30 + 4.5.
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(c, kRingWidth);
    cairo_arc(c, 50, 50, kRing, 0, 2 * std::numbers::pi);
    cairo_stroke(c);
    cairo_set_line_width(c, kSpokeWidth);
    cairo_move_to(c, 50 - kRing, 50);
    cairo_line_to(c, 50 + kRing, 50);
    cairo_move_to(c, 50, 50);
    cairo_line_to(c, 50, 50 + kRing);
    cairo_stroke(c);
    cairo_arc(c, 50, 50, kHub, 0, 2 * std::numbers::pi);
    cairo_fill(c);

    std::string bytes;
    const auto status = cairo_surface_write_to_png_stream(
        surface.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    // A surface that cairo could not create, for a negative side say, stays in its error state, so
    // that failure shows up here.
    if (status != CAIRO_STATUS_SUCCESS) throw platform::core::InvalidOperationException("The program's icon could not be drawn");
    return bytes;
}

} // namespace kelo::head
