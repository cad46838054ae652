// The software renderer's pictures, kept between frames: per texture a pixman image over
// the texture's own pixels (no copy), and what the renderer makes of a texture itself:
// tinted copies, views on sub-rectangles read in another format, and for a render target
// the pixels it shows with what they were drawn from, and copies of a picture resampled
// at the place, scale and turn it is drawn at (a picture drawn the same way frame after
// frame, as every picture is at content scales other than one, is then a plain copy per
// frame instead of a bilinear resampling). Also the solid colours and opacity masks that
// drawing composites with.
//
// Entries are made for the version of the texture they were made from and remade when it
// changes; a texture made at a freed one's address is told apart by its serial. An entry
// not drawn for kKeepFrames drawn frames is dropped, and at the end of a frame the bytes
// the cache owns are brought within the budget, the least recently drawn going first
// (never what this frame drew). The renderer owns it; main thread only.
#pragma once

#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/common/DrawListDiff.h"
#include "engine/render/software/PixmanPicture.h"

namespace engine {

class Texture;

class PictureCache {
public:
    static constexpr unsigned kKeepFrames = 120;

    // A sub-rectangle of a picture, read in a given format.
    using ViewKey = std::tuple<const pixman_image_t*, int, int, int, int, pixman_format_code_t>;

    // A picture resampled onto target pixels: which texels, in which format and tint, by
    // which texel-to-target map, onto which box of the target.
    struct PlacedKey {
        std::uint32_t tint = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        pixman_format_code_t format = PIXMAN_a8r8g8b8;
        double map[6] = {};
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator<(const PlacedKey& o) const;
        bool operator==(const PlacedKey& o) const { return !(*this < o) && !(o < *this); }
    };

    struct Entry {
        std::uint64_t serial = 0;   // of the texture it was made for
        std::uint64_t version = 0;  // of its pixels (render targets: their content stamp)
        ImagePtr image;             // the texture's own pixels (render targets: `owned`)
        bool opaque = false;
        std::map<std::uint32_t, PixmanPicture> tinted;
        std::map<ViewKey, ImagePtr> views;
        std::map<PlacedKey, PixmanPicture> placed;
        // Placements drawn without a copy, by the frame that drew them: a placement drawn
        // in two frames in a row gets one.
        std::map<PlacedKey, unsigned> sightings;
        unsigned lastUsed = 0;
        // Render targets: the pixels, the colour they were cleared to and what they show.
        PixmanPicture owned;
        Color4B clear;
        DrawListDiff shown;

        std::size_t bytes() const;
        // Drops the tinted, resampled copies and the views (made of pixels that changed).
        void forgetCopies();
        // Drops the views that are not on `image`.
        void keepViewsOf(const pixman_image_t* image);
    };

    // Starts a frame: what is drawn from now on counts as drawn in it.
    void beginFrame() { ++frame_; }

    // The entry kept for the texture, emptied when it was made for another texture at the
    // same address; marked drawn in this frame.
    Entry& entry(const Texture* texture);
    // A texture with pixels: its entry, the image over its current pixels (x8 when it is
    // opaque). Null when it has no pixels.
    Entry* picture(const Texture* texture);
    void erase(const Texture* texture) { entries_.erase(texture); }

    // The entry's picture tinted per channel by the colour's rgb (the picture itself for white).
    pixman_image_t* tinted(Entry& e, Color4B color);
    // The picture's texels in the rectangle, read as `format`: a view on the same pixels,
    // so filtering never reaches the texels around it. Null when the rectangle is not
    // inside the picture.
    pixman_image_t* view(Entry& e, pixman_image_t* picture, int sx, int sy, int sw, int sh, pixman_format_code_t format);
    // The resampled copy for the placement when there is one (or when this is the second
    // drawn frame in a row with that placement: made now from `source`, already set up with
    // its transform and filter). Null: draw from the source.
    pixman_image_t* placed(Entry& e, const PlacedKey& key, pixman_image_t* source);
    // Whether resampled copies are made at all (on by default).
    void setPlacedCopies(bool on) { placedCopies_ = on; }
    pixman_image_t* solid(Color4B color);
    // A mask of the opacity; null for 255 (no mask).
    pixman_image_t* opacity(std::uint8_t alpha);

    // Ends a frame: drops what was not drawn for long, then down to the budget.
    void endFrame();

    // Bytes of pixels the cache owns (tinted copies, render targets).
    std::size_t bytes() const;
    void setBudget(std::size_t bytes) { budget_ = bytes; }

private:
    void shrinkTo(std::size_t total);

    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_map<std::uint32_t, ImagePtr> solids_;
    std::array<ImagePtr, 256> opacities_;
    unsigned frame_ = 0;
    std::size_t budget_ = 0;
    bool placedCopies_ = true;
};

}  // namespace engine
