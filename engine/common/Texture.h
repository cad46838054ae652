// A picture in memory that sprites draw: its pixel size, its pixels and the key it is
// cached under (its file name).
//
// The pixels are kept once, in the form the software renderer composites them without a
// copy: premultiplied 0xAARRGGBB words (engine/base/PixelFormat.h, docs/render.md).
// Readers that want straight RGBA (tests, files, other back ends) use getPixel() or
// toImage(). A picture without any transparent texel is marked opaque, so that drawing it
// over something can be a plain copy. A texture may be made before its pixels exist, from
// a picture still decoding on a worker (PictureDecoder): its size is known at once, and
// the first use of its pixels waits for whatever is left of the decoding.
//
// A render target texture (see RenderTexture) holds no pixels of its own: it is the
// colour it was last cleared to with the draw commands recorded into it since, in its
// node space (points, origin bottom-left); the renderer composites them. A render target
// keeps the textures its recorded commands use alive. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/common/DecodedPicture.h"
#include "engine/common/DrawList.h"
#include "engine/common/Image.h"

namespace engine {

class Texture : public Object {
public:
    // Null for an empty image.
    static Texture* createWithImage(Image image, const std::string& key = std::string());
    // Null for an empty picture.
    static Texture* createWithPicture(DecodedPicture picture, const std::string& key = std::string());
    // A render target of the given pixel size, cleared to transparent black.
    static Texture* createRenderTarget(int pixelsWide, int pixelsHigh);
    // A picture of the given size that is still being decoded. When its pixels turn out
    // not to decode (or not at that size) it shows transparent and `onBroken` runs, on the
    // main thread, when that is found.
    static Texture* createDecoding(int pixelsWide, int pixelsHigh, PictureFuture pixels, const std::string& key,
                                   std::function<void()> onBroken);

    Texture();
    ~Texture() override;
    bool init(Image image, const std::string& key);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return Size(float(width_), float(height_)); }
    // Pixel size divided by the director's content scale factor.
    Size getContentSize() const;
    const std::string& getKey() const { return key_; }

    // width x height premultiplied words, rows from the top; empty for a render target.
    const std::vector<std::uint32_t>& getPixels() const {
        resolve();
        return pixels_;
    }
    // No texel lets anything under it show through (never true of a render target).
    bool isOpaque() const {
        resolve();
        return opaque_;
    }
    // The pixels are in: reading them will not wait.
    bool isDecoded() const { return !pending_ || pending_->ready(); }
    // The straight colour at column x, row y from the top (a render target's clear colour);
    // transparent outside the picture.
    Color4B getPixel(int x, int y) const;
    // The picture as straight RGBA (a render target: filled with its clear colour).
    Image toImage() const;
    // Bytes of pixels this texture holds (or will, once decoded).
    std::size_t byteSize() const {
        return recorded_ ? 0 : std::size_t(width_) * std::size_t(height_) * sizeof(std::uint32_t);
    }

    // Swaps in new pixels of the same key (a reload); the size may change.
    void setImage(Image image);
    void setPicture(DecodedPicture picture);
    // Changes whenever the pixels or the recording change; unique across all textures of
    // the process, so a renderer's cache cannot mistake a new texture for a freed one.
    std::uint64_t getVersion() const { return version_; }
    // Unique across all textures of the process and never changing: a renderer keeping
    // state by texture address tells a new texture at a freed one's address by it.
    std::uint64_t getSerial() const { return serial_; }

    bool isRenderTarget() const { return recorded_ != nullptr; }
    // Null unless this is a render target.
    const DrawList* getRecordedCommands() const { return recorded_.get(); }
    Color4B getClearColor() const { return clearColor_; }
    // Appends to the recording. A command that paints every pixel of the target with an
    // opaque picture hides all that came before it, so the recording restarts from it: a
    // target drawn into again and again without a clear stays as small as what shows.
    void recordCommand(const DrawCommand& command);
    // Forgets the recorded commands; the target is the colour until drawn into again.
    void clearRecording(Color4B color);

private:
    void touch();
    // Takes the decoded pixels in, waiting for them if need be.
    void resolve() const {
        if (pending_) adoptPending();
    }
    void adoptPending() const;
    bool coversTarget(const DrawCommand& command) const;

    int width_ = 0;
    int height_ = 0;
    // Filled when the pending decoding is adopted, which readers may cause.
    mutable std::vector<std::uint32_t> pixels_;
    mutable bool opaque_ = false;
    mutable std::optional<PictureFuture> pending_;
    std::function<void()> onBroken_;
    std::string key_;
    std::uint64_t version_ = 0;
    std::uint64_t serial_ = 0;
    Color4B clearColor_{0, 0, 0, 0};
    std::unique_ptr<DrawList> recorded_;
    std::vector<Retained<Texture>> recordedTextures_;
};

}  // namespace engine
