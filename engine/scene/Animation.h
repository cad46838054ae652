// A frame animation: the pictures a sprite shows in turn, how long each shows (the
// delay per unit), how many times the whole run repeats, and whether the sprite gets
// its original picture back at the end. Run it on a sprite with the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Texture;

class Animation : public Object {
public:
    static Animation* create(float delayPerUnit = 0, unsigned loops = 1);
    static Animation* create(const std::vector<Texture*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init(float delayPerUnit, unsigned loops);

    void addFrame(Texture* texture);
    // Adds the picture of a resource file through the texture cache; false when the
    // file is missing or undecodable (the frame is left out).
    bool addFrameWithFile(const std::string& filename);
    const std::vector<Retained<Texture>>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // At least one.
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One run through the frames.
    float getDuration() const { return delayPerUnit_ * float(frames_.size()); }
    Animation* clone() const;
    Animation* reversed() const;

private:
    std::vector<Retained<Texture>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
