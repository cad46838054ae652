/*
 * Creates textures, checks their pixels and records draw commands into render targets. Each change
 * takes a fresh number from one shared counter, so a cache can compare versions instead of pixels.
 * A render target is a texture whose recorded_ list exists; recording and clearing do nothing on
 * others.
 */
#include "engine/common/Texture.h"

#include <algorithm>

#include "engine/common/Screen.h"

namespace engine {

namespace {
std::uint64_t nextVersion() {
    // Counting starts by handing out 1, so 0 is free to mean no version.
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Texture::Texture() : version_(nextVersion()) {}
Texture::~Texture() = default;

Texture* Texture::createWithImage(Image image, const std::string& key) {
    return createAutoreleased<Texture>(std::move(image), key);
}

Texture* Texture::createRenderTarget(int pixelsWide, int pixelsHigh) {
    Texture* texture = createWithImage(Image::filled(pixelsWide, pixelsHigh, 0, 0, 0, 0));
    if (texture) texture->recorded_ = std::make_unique<DrawList>();
    return texture;
}

bool Texture::init(Image image, const std::string& key) {
    // The buffer must match the dimensions exactly at four bytes a pixel: 2 x 3 needs 24.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) return false;
    image_ = std::move(image);
    key_ = key;
    touch();
    return true;
}

Size Texture::getContentSize() const {
    const float factor = Screen::current().getContentScaleFactor();
    // 100 pixels at factor 2 measure 50 points.
    return Size(float(image_.width) / factor, float(image_.height) / factor);
}

void Texture::setImage(Image image) {
    if (image.empty()) return;
    image_ = std::move(image);
    touch();
}

void Texture::touch() { version_ = nextVersion(); }

void Texture::recordCommand(const DrawCommand& command) {
    if (!recorded_) return;
    // Drawing a render target into itself would make it keep itself alive.
    if (command.texture == this) return;
    // Commands hold bare pointers, so the texture is retained before its command is added, and
    // only once however often it is drawn.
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
    // The commands go before the references that keep their textures alive, so none is left
    // pointing at a freed texture.
    recorded_->clear();
    recordedTextures_.clear();
    image_ = Image::filled(image_.width, image_.height, color.r, color.g, color.b, color.a);
    touch();
}

}  // namespace engine
