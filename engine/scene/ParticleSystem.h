// A particle system read from an XML property-list description: it emits particles
// (points with a position, velocity, size, colour and remaining life, in the system's
// own node space) at its emission rate while it is active, for its duration (-1: for
// ever), and moves them under gravity until their life ends.
//
// Keys read (all optional): maxParticles, duration, emissionRate (default maxParticles /
// particleLifespan), particleLifespan(Variance), sourcePositionVariancex/y, speed(Variance),
// angle(Variance) in degrees counter-clockwise from +x, gravityx/y, startParticleSize(Variance),
// finishParticleSize(Variance) (-1: same as the start), start/finishColor{Red,Green,Blue,Alpha}
// (+Variance), blendFuncSource/Destination (GL enum values), textureFileName (looked up next
// to the description first, then as a resource name). A missing texture draws plain squares.
//
// It steps only while running. With auto-remove on, it leaves its parent once it has
// stopped emitting and its last particle has died.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/common/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class PropertyList;
class Texture;

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float life = 0;
        float size = 0;
        float sizePerSecond = 0;
        float color[4] = {1, 1, 1, 1};
        float colorPerSecond[4] = {0, 0, 0, 0};
    };

    // Null when the file is missing or is not a property-list dictionary.
    static ParticleSystem* create(const std::string& plistPath);
    ParticleSystem();
    ~ParticleSystem() override;
    using Node::init;
    bool init(const std::string& plistPath);

    // Starts emitting again from the beginning of its duration; live particles are dropped.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    int getTotalParticles() const { return maxParticles_; }

    void setDuration(float seconds) { duration_ = seconds < 0 ? -1 : seconds; }
    float getDuration() const { return duration_; }
    float getEmissionRate() const { return emissionRate_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const override;

private:
    void configure(const PropertyList& plist, const std::string& plistPath);
    void emitOne();

    std::vector<Particle> particles_;
    Retained<Texture> texture_;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    int maxParticles_ = 0;
    float duration_ = -1;
    float emissionRate_ = 0;
    float life_ = 1, lifeVariance_ = 0;
    Vec2 positionVariance_;
    float speed_ = 0, speedVariance_ = 0;
    float angle_ = 90, angleVariance_ = 0;
    Vec2 gravity_;
    float startSize_ = 8, startSizeVariance_ = 0, endSize_ = -1, endSizeVariance_ = 0;
    float startColor_[4] = {1, 1, 1, 1}, startColorVariance_[4] = {0, 0, 0, 0};
    float endColor_[4] = {1, 1, 1, 0}, endColorVariance_[4] = {0, 0, 0, 0};
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
