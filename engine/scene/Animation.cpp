/*
 * Builds the frame lists of animations: null textures are dropped on entry, and copies share the
 * textures instead of duplicating them.
 */
#include "engine/scene/Animation.h"

#include "engine/common/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Animation* Animation::create(float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(delayPerUnit, loops);
}

Animation* Animation::create(const std::vector<Texture*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create(delayPerUnit, loops);
    for (Texture* frame : frames) animation->addFrame(frame);
    return animation;
}

bool Animation::init(float delayPerUnit, unsigned loops) {
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addFrame(Texture* texture) {
    // A skipped null shortens the run: three pointers, one of them null, at 0.1 s each last 0.2 s.
    if (texture) frames_.emplace_back(texture);
}

bool Animation::addFrameWithFile(const std::string& filename) {
    Texture* texture = TextureCache::shared().addImage(filename);
    addFrame(texture);
    return texture != nullptr;
}

Animation* Animation::clone() const {
    Animation* copy = create(delayPerUnit_, loops_);
    copy->frames_ = frames_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Reads this animation's frames, not the copy's, because a vector must not be assigned from
    // its own range. Frames 1, 2, 3 become 3, 2, 1; delay, loops and restore flag come from
    // clone().
    copy->frames_.assign(frames_.rbegin(), frames_.rend());
    return copy;
}

}  // namespace engine
