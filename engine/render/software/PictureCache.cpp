#include "engine/render/software/PictureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/common/Texture.h"

namespace engine {

namespace {

// Solid colours kept as pixman images between frames, at most.
constexpr std::size_t kMaxSolids = 256;

pixman_color_t premultipliedColor(Color4B c) {
    auto channel = [&](unsigned v) { return static_cast<std::uint16_t>((v * c.a + 127) / 255 * 257); };
    return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

std::uint32_t colorKey(Color4B c) {
    return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

bool sameTint(Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; }
std::uint32_t tintKey(Color4B c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

}  // namespace

std::size_t PictureCache::Entry::bytes() const {
    std::size_t n = owned.bytes();
    for (const auto& [key, picture] : tinted) n += picture.bytes();
    return n;
}

void PictureCache::Entry::forgetCopies() {
    tinted.clear();
    views.clear();
}

void PictureCache::Entry::keepViewsOf(const pixman_image_t* kept) {
    for (auto v = views.begin(); v != views.end();) {
        if (std::get<0>(v->first) != kept) v = views.erase(v);
        else ++v;
    }
}

PictureCache::Entry& PictureCache::entry(const Texture* texture) {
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
        e.image.reset(pixman_image_create_bits(e.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                               const_cast<std::uint32_t*>(pixels.data()), w * 4));
    }
    if (!e.image) {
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
        const pixman_color_t factor{std::uint16_t(color.r * 257), std::uint16_t(color.g * 257),
                                    std::uint16_t(color.b * 257), 0xffff};
        ImagePtr mask(pixman_image_create_solid_fill(&factor));
        pixman_image_set_component_alpha(mask.get(), 1);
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
    if (sx == 0 && sy == 0 && sw == width && sh == height && format == pixman_image_get_format(picture)) return picture;
    if (sx < 0 || sy < 0 || sx + sw > width || sy + sh > height) return nullptr;
    ImagePtr& slot = e.views[ViewKey{picture, sx, sy, sw, sh, format}];
    if (!slot) {
        auto* bits = pixman_image_get_data(picture) + std::size_t(sy) * std::size_t(width) + std::size_t(sx);
        slot.reset(pixman_image_create_bits(format, sw, sh, bits, width * 4));
    }
    return slot.get();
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
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            it = entries_.erase(it);
        } else {
            total += it->second.bytes();
            ++it;
        }
    }
    if (total > budget_) shrinkTo(total);
    if (solids_.size() > kMaxSolids) solids_.clear();
}

// Over the budget: what was drawn least recently goes first (whole entries, or tinted
// copies of entries still in use), never anything this frame drew.
void PictureCache::shrinkTo(std::size_t total) {
    struct Candidate {
        unsigned lastUsed;
        const Texture* texture;
        bool whole;
        std::uint32_t tint;
    };
    std::vector<Candidate> candidates;
    for (const auto& [texture, e] : entries_) {
        if (e.lastUsed != frame_) {
            if (e.bytes() > 0) candidates.push_back({e.lastUsed, texture, true, 0});
            continue;
        }
        for (const auto& [tint, picture] : e.tinted)
            if (picture.lastUsed != frame_) candidates.push_back({picture.lastUsed, texture, false, tint});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : candidates) {
        if (total <= budget_) break;
        auto it = entries_.find(c.texture);
        if (c.whole) {
            total -= it->second.bytes();
            entries_.erase(it);
            continue;
        }
        Entry& e = it->second;
        auto tinted = e.tinted.find(c.tint);
        total -= tinted->second.bytes();
        // Views may point into the copy.
        for (auto v = e.views.begin(); v != e.views.end();) {
            if (std::get<0>(v->first) == tinted->second.image.get()) v = e.views.erase(v);
            else ++v;
        }
        e.tinted.erase(tinted);
    }
}

std::size_t PictureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [texture, entry] : entries_) total += entry.bytes();
    return total;
}

}  // namespace engine
