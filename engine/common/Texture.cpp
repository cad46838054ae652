#include "engine/common/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/PixelFormat.h"
#include "engine/common/Screen.h"

namespace engine {

namespace {

std::uint64_t nextVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool whole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }
bool unit(double v) { return std::fabs(std::fabs(v) - 1) < 1e-6; }
bool replacesWhenOpaque(BlendFunc b) {
    return (b.src == BlendFactor::One || b.src == BlendFactor::SrcAlpha) &&
           (b.dst == BlendFactor::OneMinusSrcAlpha || b.dst == BlendFactor::Zero);
}

}  // namespace

Texture::Texture() : version_(nextVersion()), serial_(version_) {}
Texture::~Texture() = default;

Texture* Texture::createWithImage(Image image, const std::string& key) {
    return createAutoreleased<Texture>(std::move(image), key);
}

Texture* Texture::createRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !imageSizeAllowed(pixelsWide, pixelsHigh)) return nullptr;
    auto* texture = new Texture();
    texture->width_ = pixelsWide;
    texture->height_ = pixelsHigh;
    texture->recorded_ = std::make_unique<DrawList>();
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithPicture(DecodedPicture picture, const std::string& key) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return nullptr;
    auto* texture = new Texture();
    texture->key_ = key;
    texture->setPicture(std::move(picture));
    texture->autorelease();
    return texture;
}

Texture* Texture::createDecoding(int pixelsWide, int pixelsHigh, PictureFuture pixels, const std::string& key,
                                 std::function<void()> onBroken) {
    if (!imageSizeAllowed(pixelsWide, pixelsHigh) || !pixels.valid()) return nullptr;
    auto* texture = new Texture();
    texture->width_ = pixelsWide;
    texture->height_ = pixelsHigh;
    texture->key_ = key;
    texture->pending_ = std::move(pixels);
    texture->onBroken_ = std::move(onBroken);
    texture->autorelease();
    return texture;
}

void Texture::adoptPending() const {
    std::optional<DecodedPicture> picture;
    try {
        picture = pending_->get();
    } catch (const std::future_error&) {
        // Abandoned at shutdown: nothing to show.
    }
    pending_.reset();
    if (picture && picture->width == width_ && picture->height == height_) {
        pixels_ = std::move(picture->pixels);
        opaque_ = picture->opaque;
        return;
    }
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
    opaque_ = false;
    if (onBroken_) onBroken_();
}

bool Texture::init(Image image, const std::string& key) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) return false;
    key_ = key;
    setImage(std::move(image));
    return true;
}

Size Texture::getContentSize() const {
    const float factor = Screen::current().getContentScaleFactor();
    return Size(float(width_) / factor, float(height_) / factor);
}

void Texture::setImage(Image image) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) return;
    pending_.reset();
    width_ = image.width;
    height_ = image.height;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
    opaque_ = premultiplyRgba(image.pixels.data(), pixels_.data(), pixels_.size());
    touch();
}

void Texture::setPicture(DecodedPicture picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return;
    pending_.reset();
    width_ = picture.width;
    height_ = picture.height;
    pixels_ = std::move(picture.pixels);
    opaque_ = picture.opaque;
    touch();
}

Color4B Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    if (recorded_) return clearColor_;
    resolve();
    return straightColor(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

Image Texture::toImage() const {
    if (recorded_) return Image::filled(width_, height_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    resolve();
    Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(pixels_.size() * 4);
    straightenPixels(pixels_.data(), image.pixels.data(), pixels_.size());
    return image;
}

void Texture::touch() { version_ = nextVersion(); }

bool Texture::coversTarget(const DrawCommand& c) const {
    const Texture* t = c.texture;
    // A picture still decoding is not waited for: the recording just stays longer.
    if (c.kind != DrawCommand::Kind::Quad || !t || !t->isDecoded() || !t->isOpaque() || c.color.a != 255 ||
        !replacesWhenOpaque(c.blend))
        return false;
    const AffineTransform& m = c.toWorld;
    if (m.b != 0 || m.c != 0 || c.source.size.width <= 0 || c.source.size.height <= 0) return false;
    // Only a whole-pixel, unscaled placement paints its edge pixels fully; filtering would
    // blend them with the transparent outside of the picture.
    const double scale = double(width_) / double(getContentSize().width);
    const double sx = double(c.size.width) / c.source.size.width * m.a * scale;
    const double sy = double(c.size.height) / c.source.size.height * m.d * scale;
    if (!unit(sx) || !unit(sy) || !whole(c.source.origin.x) || !whole(c.source.origin.y)) return false;
    if (c.source.minX() < 0 || c.source.minY() < 0 || c.source.maxX() > float(t->getPixelsWide()) ||
        c.source.maxY() > float(t->getPixelsHigh()))
        return false;
    const Rect placed = m.apply(Rect(c.offset, c.size));
    const double x0 = placed.minX() * scale, x1 = placed.maxX() * scale;
    const double y0 = placed.minY() * scale, y1 = placed.maxY() * scale;
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return false;
    return std::lround(x0) <= 0 && std::lround(y0) <= 0 && std::lround(x1) >= width_ && std::lround(y1) >= height_;
}

void Texture::recordCommand(const DrawCommand& command) {
    if (!recorded_) return;
    // Drawing a render target into itself would make it keep itself alive.
    if (command.texture == this) return;
    if (coversTarget(command)) {
        recorded_->clear();
        recordedTextures_.clear();
    }
    if (command.texture && std::none_of(recordedTextures_.begin(), recordedTextures_.end(),
                                        [&](const Retained<Texture>& t) { return t.get() == command.texture; }))
        recordedTextures_.emplace_back(const_cast<Texture*>(command.texture));
    DrawCommand kept = command;
    // The drawn node need not outlive the recording; only its drawing is kept.
    kept.node = nullptr;
    recorded_->add(kept);
    touch();
}

void Texture::clearRecording(Color4B color) {
    if (!recorded_) return;
    recorded_->clear();
    recordedTextures_.clear();
    clearColor_ = color;
    touch();
}

}  // namespace engine
