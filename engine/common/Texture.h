// A picture in memory that sprites draw: its pixel size, its RGBA pixels (kept, the
// software renderer samples them) and the key it is cached under (its file name).
//
// A render target texture (see RenderTexture) also carries the draw commands recorded
// into it, in its node space (points, origin bottom-left); the renderer composites them
// over the texture's pixels, which hold the colour it was last cleared to. A render
// target keeps the textures its recorded commands use alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/common/DrawList.h"
#include "engine/common/Image.h"

namespace engine {

class Texture : public Object {
public:
    // Null for an empty image.
    static Texture* createWithImage(Image image, const std::string& key = std::string());
    // A render target of the given pixel size, cleared to transparent black.
    static Texture* createRenderTarget(int pixelsWide, int pixelsHigh);

    Texture();
    ~Texture() override;
    bool init(Image image, const std::string& key);

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSizeInPixels() const { return Size(float(image_.width), float(image_.height)); }
    // Pixel size divided by the director's content scale factor.
    Size getContentSize() const;
    const Image& getImage() const { return image_; }
    const std::string& getKey() const { return key_; }
    // Swaps in new pixels of the same key (a reload); the size may change.
    void setImage(Image image);
    // Changes whenever the pixels or the recording change; unique across all textures of
    // the process, so a renderer's cache cannot mistake a new texture for a freed one.
    std::uint64_t getVersion() const { return version_; }

    bool isRenderTarget() const { return recorded_ != nullptr; }
    // Null unless this is a render target.
    const DrawList* getRecordedCommands() const { return recorded_.get(); }
    void recordCommand(const DrawCommand& command);
    // Forgets the recorded commands and fills the pixels with one colour.
    void clearRecording(Color4B color);

private:
    void touch();

    Image image_;
    std::string key_;
    std::uint64_t version_ = 0;
    std::unique_ptr<DrawList> recorded_;
    std::vector<Retained<Texture>> recordedTextures_;
};

}  // namespace engine
