/*
 * Turns textures into pixman images ready to composite and decides how long they live. A quad's
 * drawing goes from the texture's entry through tinted() and view(), and for resampled pictures on
 * to placed(), each step building on the pointer the one before returned. Those pointers belong to
 * the cache and hold until the frame ends, when endFrame() evicts. The frame counter ties it
 * together: each use stamps it on what was drawn, and both the second-sighting rule and eviction
 * compare against it, so beginFrame() has to come before any drawing.
 */
#include "engine/render/software/PictureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/common/Texture.h"

namespace engine {

namespace {

// Solid colours kept as pixman images between frames, at most.
constexpr std::size_t kMaxSolids = 256;

// Premultiplies and rounds at 8 bits, then widens by 257, which maps 255 to 65535 exactly. Channel
// 200 at alpha 128 gives (25600 + 127) / 255 = 100, stored as 25700.
pixman_color_t premultipliedColor(Color4B c) {
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

// Alpha is part of this key because solids are stored premultiplied; tintKey leaves it out, as
// opacity is applied by a separate mask and one tinted copy serves every alpha.
std::uint32_t colorKey(Color4B c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

bool sameTint(Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; }
std::uint32_t tintKey(Color4B c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

}  // namespace

// The map's doubles are compared exactly, so a picture that moves by a fraction of a pixel is a
// new placement and finds no copy.
bool PictureCache::PlacedKey::operator<(const PlacedKey& o) const {
    return std::tie(tint, sx, sy, sw, sh, format, map[0], map[1], map[2], map[3], map[4], map[5], x0, y0, x1, y1) <
           std::tie(o.tint, o.sx, o.sy, o.sw, o.sh, o.format, o.map[0], o.map[1], o.map[2], o.map[3], o.map[4],
                    o.map[5], o.x0, o.y0, o.x1, o.y1);
}

// Only pixels the entry owns count: `image` and the views point at memory held elsewhere or
// already counted here.
std::size_t PictureCache::Entry::bytes() const {
    std::size_t n = owned.bytes();
    for (const auto& [key, picture] : tinted) n += picture.bytes();
    for (const auto& [key, picture] : placed) n += picture.bytes();
    return n;
}

// Views go together with the pictures they were made on: they are keyed by picture address, and a
// stale one could be found again for a new picture at the same address. `image` and `owned` stay
// for the caller to replace.
void PictureCache::Entry::forgetCopies() {
    tinted.clear();
    views.clear();
    placed.clear();
    sightings.clear();
}

void PictureCache::Entry::keepViewsOf(const pixman_image_t* kept) {
    for (auto v = views.begin(); v != views.end();) {
        if (std::get<0>(v->first) != kept) v = views.erase(v);
        else ++v;
    }
}

PictureCache::Entry& PictureCache::entry(const Texture* texture) {
    // Callers hold this reference while a nested render target adds entries of its own;
    // unordered_map keeps references valid through a rehash, but not through erasing the entry.
    Entry& e = entries_[texture];
    if (e.serial != texture->getSerial()) {
        // A texture made where a freed one lived: nothing of the old one's entry holds,
        // least of all a render target's pixels drawn so far.
        e = Entry();
        e.serial = texture->getSerial();
    }
    e.lastUsed = frame_;
    return e;
}

PictureCache::Entry* PictureCache::picture(const Texture* texture) {
    Entry& e = entry(texture);
    // An unchanged version means the pixel pointer in `image` still holds, along with every copy
    // made from it.
    if (e.image && e.version == texture->getVersion()) return &e;
    e.forgetCopies();
    e.image.reset();
    e.version = texture->getVersion();
    const std::vector<std::uint32_t>& pixels = texture->getPixels();
    if (!pixels.empty()) {
        // The texture's own pixels, not a copy: the entry is only used while the
        // texture's version matches, so never after those pixels are gone.
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        e.opaque = texture->isOpaque();
        // pixman neither copies nor frees bits passed in. The x8 format makes it ignore the alpha
        // byte, so opaque pictures can take its plain copy paths.
        e.image.reset(pixman_image_create_bits(e.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                               const_cast<std::uint32_t*>(pixels.data()), w * 4));
    }
    if (!e.image) {
        // `e` dangles from here on, hence the immediate return.
        entries_.erase(texture);
        return nullptr;
    }
    return &e;
}

pixman_image_t* PictureCache::tinted(Entry& e, Color4B color) {
    if (sameTint(color)) return e.image.get();
    auto it = e.tinted.find(tintKey(color));
    if (it == e.tinted.end()) {
        const int w = pixman_image_get_width(e.image.get()), h = pixman_image_get_height(e.image.get());
        // Always with an alpha channel: the copy may be filtered.
        PixmanPicture tinted = PixmanPicture::make(w, h);
        if (!tinted.image) return nullptr;
        // Full alpha in the factor leaves the picture's own alpha unchanged. A tint channel of 128
        // becomes 0x8080, which turns 255 into 128.
        const pixman_color_t factor{std::uint16_t(color.r * 257), std::uint16_t(color.g * 257),
                                    std::uint16_t(color.b * 257), 0xffff};
        ImagePtr mask(pixman_image_create_solid_fill(&factor));
        // Component alpha multiplies each channel by its own factor; otherwise the mask's alpha
        // alone would count and nothing would be tinted.
        pixman_image_set_component_alpha(mask.get(), 1);
        // view() may hand out this very image, and the renderer sets a transform and filter on
        // what it gets. Left in place, they would distort the copy.
        pixman_image_set_transform(e.image.get(), nullptr);
        pixman_image_set_filter(e.image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, e.image.get(), mask.get(), tinted.image.get(), 0, 0, 0, 0, 0, 0, w, h);
        it = e.tinted.emplace(tintKey(color), std::move(tinted)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image.get();
}

pixman_image_t* PictureCache::view(Entry& e, pixman_image_t* picture, int sx, int sy, int sw, int sh,
                                   pixman_format_code_t format) {
    const int width = pixman_image_get_width(picture), height = pixman_image_get_height(picture);
    // The picture itself serves when nothing is cut off and the format stays, so a transform set
    // on the result is then set on the picture too.
    if (sx == 0 && sy == 0 && sw == width && sh == height && format == pixman_image_get_format(picture)) return picture;
    if (sx < 0 || sy < 0 || sx + sw > width || sy + sh > height) return nullptr;
    ImagePtr& slot = e.views[ViewKey{picture, sx, sy, sw, sh, format}];
    if (!slot) {
        // Counts in 32-bit words and relies on rows being packed, as for every picture made here:
        // in one 64 wide, sx 8 and sy 2 start at word 136.
        auto* bits = pixman_image_get_data(picture) + std::size_t(sy) * std::size_t(width) + std::size_t(sx);
        slot.reset(pixman_image_create_bits(format, sw, sh, bits, width * 4));
    }
    return slot.get();
}

pixman_image_t* PictureCache::placed(Entry& e, const PlacedKey& key, pixman_image_t* source) {
    if (!placedCopies_) return nullptr;
    auto it = e.placed.find(key);
    if (it == e.placed.end()) {
        unsigned& seen = e.sightings[key];
        // Frames count from 1, so 0 means not seen. A placement noted in frame 7 gets its copy in
        // frame 8; a second draw within frame 7, or one after a gap, only renews the note.
        const bool again = seen != 0 && seen + 1 == frame_;
        const std::size_t bytes = std::size_t(key.x1 - key.x0) * std::size_t(key.y1 - key.y0) * 4;
        // A copy of more than half the budget would push out most of the rest, so such placements
        // are drawn from the source each time.
        if (!again || bytes > budget_ / 2) {
            seen = frame_;
            return nullptr;
        }
        // This ends the life of `seen`, which refers into the erased node.
        e.sightings.erase(key);
        // Covers the placement's full box, not the part being redrawn, so later frames with other
        // clips can use any piece of it.
        PixmanPicture copy = PixmanPicture::make(key.x1 - key.x0, key.y1 - key.y0);
        if (!copy.image) return nullptr;
        // The samples a composite at the box would read, once: drawing the copy at a whole
        // pixel offset gives the same pixels.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, copy.image.get(), key.x0, key.y0, 0, 0, 0, 0,
                                 copy.width, copy.height);
        it = e.placed.emplace(key, std::move(copy)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image.get();
}

pixman_image_t* PictureCache::solid(Color4B color) {
    ImagePtr& slot = solids_[colorKey(color)];
    if (!slot) {
        const pixman_color_t c = premultipliedColor(color);
        slot.reset(pixman_image_create_solid_fill(&c));
    }
    return slot.get();
}

pixman_image_t* PictureCache::opacity(std::uint8_t alpha) {
    if (alpha == 255) return nullptr;
    ImagePtr& slot = opacities_[alpha];
    if (!slot) {
        const pixman_color_t c{0, 0, 0, std::uint16_t(alpha * 257)};
        slot.reset(pixman_image_create_solid_fill(&c));
    }
    return slot.get();
}

void PictureCache::endFrame() {
    std::size_t total = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Unsigned subtraction gives the right age even after the counter wraps. An entry unused
        // for 120 frames stays and goes at 121.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            it = entries_.erase(it);
        } else {
            auto& sightings = it->second.sightings;
            for (auto p = sightings.begin(); p != sightings.end();) {
                // A note from frame 7 is useless after frame 8 and is removed at the end of frame
                // 9.
                if (p->second + 1 < frame_) p = sightings.erase(p);
                else ++p;
            }
            auto& placed = it->second.placed;
            for (auto p = placed.begin(); p != placed.end();) {
                if (frame_ - p->second.lastUsed > kKeepFrames) p = placed.erase(p);
                else ++p;
            }
            total += it->second.bytes();
            ++it;
        }
    }
    if (total > budget_) shrinkTo(total);
    // Done here rather than in solid(), where it would free images still being drawn with.
    if (solids_.size() > kMaxSolids) solids_.clear();
}

// Over the budget: what was drawn least recently goes first (whole entries, or tinted
// copies of entries still in use), never anything this frame drew.
void PictureCache::shrinkTo(std::size_t total) {
    struct Candidate {
        unsigned lastUsed;
        const Texture* texture;
        enum { Whole, Tinted, Placed } what;
        std::uint32_t tint;
        PlacedKey placement;
    };
    std::vector<Candidate> candidates;
    for (const auto& [texture, e] : entries_) {
        // An entry idle this frame is offered whole and one in use only by its idle copies, so no
        // candidate lies inside another and the lookups below find what they name.
        if (e.lastUsed != frame_) {
            if (e.bytes() > 0) candidates.push_back({e.lastUsed, texture, Candidate::Whole, 0, {}});
            continue;
        }
        for (const auto& [tint, picture] : e.tinted)
            if (picture.lastUsed != frame_)
                candidates.push_back({picture.lastUsed, texture, Candidate::Tinted, tint, {}});
        for (const auto& [key, picture] : e.placed)
            if (picture.lastUsed != frame_)
                candidates.push_back({picture.lastUsed, texture, Candidate::Placed, 0, key});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : candidates) {
        // The total can still be over the budget when the candidates run out, as what this frame
        // drew is kept.
        if (total <= budget_) break;
        auto it = entries_.find(c.texture);
        if (c.what == Candidate::Whole) {
            total -= it->second.bytes();
            entries_.erase(it);
            continue;
        }
        Entry& e = it->second;
        if (c.what == Candidate::Placed) {
            auto placed = e.placed.find(c.placement);
            total -= placed->second.bytes();
            e.placed.erase(placed);
            continue;
        }
        auto tinted = e.tinted.find(c.tint);
        total -= tinted->second.bytes();
        // Views may point into the copy.
        for (auto v = e.views.begin(); v != e.views.end();) {
            if (std::get<0>(v->first) == tinted->second.image.get()) v = e.views.erase(v);
            else ++v;
        }
        // Erased last, because the loop above compares against this picture's image pointer.
        e.tinted.erase(tinted);
    }
}

std::size_t PictureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [texture, entry] : entries_) total += entry.bytes();
    return total;
}

}  // namespace engine
