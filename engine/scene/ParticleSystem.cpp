/*
 * Turns a property-list description into emitter settings and runs the particles those settings
 * describe. Initialisation loads, parses and configures in that order, and stops at the first
 * failure. After that the per-frame update drives everything: it emits what the rate has earned,
 * checks the duration, advances the particles, drops the dead ones and finally considers removing
 * the node. Drawing only reads the particle list and adds one command for each particle.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/common/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/PropertyList.h"

namespace engine {

namespace {

// A description is small; a bigger file is not one of ours.
constexpr std::size_t kMaxDescriptionBytes = 4u * 1024u * 1024u;
constexpr int kMaxParticles = 10000;
constexpr float kMaxEmissionRate = 100000;
constexpr float kPi = 3.14159265358979f;

// -1 .. 1
float spread() { return float(random32()) / 2147483648.0f - 1.0f; }

// Takes doubles so that a huge value from the file is limited before it is narrowed to float.
float clampTo(double v, double lo, double hi) { return float(std::clamp(v, lo, hi)); }

// A value outside the table returns the fallback. The caller passes -1 for an absent key, so the
// blend factor already set stays.
BlendFactor glFactor(int value, BlendFactor fallback) {
    switch (value) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 0x300: return BlendFactor::SrcColor;
        case 0x302: return BlendFactor::SrcAlpha;
        case 0x303: return BlendFactor::OneMinusSrcAlpha;
        case 0x304: return BlendFactor::DstAlpha;
        case 0x305: return BlendFactor::OneMinusDstAlpha;
        case 0x306: return BlendFactor::DstColor;
        default: return fallback;
    }
}

}  // namespace

// The header only forward-declares Texture; the constructor and destructor are defined here, where
// its full type is included.
ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    return createAutoreleased<ParticleSystem>(plistPath);
}

bool ParticleSystem::init(const std::string& plistPath) {
    if (!Node::init()) return false;
    const auto text = FileUtils::shared().getStringFromFile(plistPath);
    if (!text) return false;
    // Checked before parsing, so an oversized text never reaches the parser.
    if (text->size() > kMaxDescriptionBytes) {
        logLine("engine: particle description too large " + plistPath);
        return false;
    }
    const auto plist = PropertyList::parse(*text);
    if (!plist) {
        logLine("engine: cannot read particle description " + plistPath);
        return false;
    }
    configure(*plist, plistPath);
    return true;
}

// Reads each setting with a default for an absent key and limits it to a range the simulation can
// work with. The order matters in one place: maxParticles_ and life_ must be set before the
// default emission rate is derived from them.
void ParticleSystem::configure(const PropertyList& p, const std::string& plistPath) {
    maxParticles_ = int(clampTo(p.number("maxParticles", 100), 0, kMaxParticles));
    // The setter folds any negative value into -1, so -0.5 also means endless.
    setDuration(clampTo(p.number("duration", -1), -1, 1e9));
    life_ = clampTo(p.number("particleLifespan", 1), 0, 1e4);
    lifeVariance_ = clampTo(p.number("particleLifespanVariance", 0), 0, 1e4);
    // This rate keeps a full system steadily full: 100 particles living 2 seconds need 50 a
    // second. A zero lifespan gives rate 0 instead of a division by zero.
    const double defaultRate = life_ > 0 ? maxParticles_ / life_ : 0;
    emissionRate_ = clampTo(p.number("emissionRate", defaultRate), 0, kMaxEmissionRate);
    positionVariance_ = Vec2(clampTo(p.number("sourcePositionVariancex"), -1e6, 1e6),
                             clampTo(p.number("sourcePositionVariancey"), -1e6, 1e6));
    speed_ = clampTo(p.number("speed"), -1e6, 1e6);
    speedVariance_ = clampTo(p.number("speedVariance"), -1e6, 1e6);
    angle_ = clampTo(p.number("angle", 90), -1e6, 1e6);
    angleVariance_ = clampTo(p.number("angleVariance"), -1e6, 1e6);
    gravity_ = Vec2(clampTo(p.number("gravityx"), -1e6, 1e6), clampTo(p.number("gravityy"), -1e6, 1e6));
    startSize_ = clampTo(p.number("startParticleSize", 8), 0, 1e5);
    startSizeVariance_ = clampTo(p.number("startParticleSizeVariance"), 0, 1e5);
    // The lower limit is -1 rather than 0 because a negative end size means that the particle
    // keeps its start size.
    endSize_ = clampTo(p.number("finishParticleSize", -1), -1, 1e5);
    endSizeVariance_ = clampTo(p.number("finishParticleSizeVariance"), 0, 1e5);
    static const char* kChannels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        const std::string c = kChannels[i];
        startColor_[i] = clampTo(p.number("startColor" + c, 1), 0, 1);
        startColorVariance_[i] = clampTo(p.number("startColorVariance" + c, 0), 0, 1);
        // Alpha defaults to 0 at the end and the other channels to 1, so an undescribed particle
        // fades out without changing hue.
        endColor_[i] = clampTo(p.number("finishColor" + c, i == 3 ? 0 : 1), 0, 1);
        endColorVariance_[i] = clampTo(p.number("finishColorVariance" + c, 0), 0, 1);
    }
    blend_.src = glFactor(int(p.number("blendFuncSource", -1)), blend_.src);
    blend_.dst = glFactor(int(p.number("blendFuncDestination", -1)), blend_.dst);

    const std::string textureName = p.text("textureFileName");
    if (!textureName.empty()) {
        const std::size_t slash = plistPath.rfind('/');
        // For example, "fx/fire.plist" naming "spark.png" gives "fx/spark.png". Without a slash
        // the name is used as it is.
        const std::string besideDescription =
            slash == std::string::npos ? textureName : plistPath.substr(0, slash + 1) + textureName;
        FileUtils& files = FileUtils::shared();
        // A miss beside the description is normal, because the plain name is tried next. The
        // notice is therefore switched off for this attempt, and the caller's setting is put back
        // before the second one.
        const bool notice = files.isMissingFileNotice();
        files.setMissingFileNotice(false);
        Texture* texture =
            files.isFileExist(besideDescription) ? TextureCache::shared().addImage(besideDescription) : nullptr;
        files.setMissingFileNotice(notice);
        // Reached both when there is no file beside the description and when that file gave no
        // texture.
        if (!texture) texture = TextureCache::shared().addImage(textureName);
        setTexture(texture);
    }
}

// Null is accepted, and draw() then produces solid squares.
void ParticleSystem::setTexture(Texture* texture) { texture_.reset(texture); }

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Leaves particles_ alone: update() goes on ageing them, and it is update() that later notices the
// empty list and handles auto-removal.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Rolls every random value once, at birth, and stores the changes as per-second rates, so update()
// only has to add them up.
void ParticleSystem::emitOne() {
    Particle p;
    // The variance can push the life below zero. A particle born with life 0 is dropped by the
    // same update() that emitted it.
    p.life = std::max(0.0f, life_ + lifeVariance_ * spread());
    p.position = Vec2(positionVariance_.x * spread(), positionVariance_.y * spread());
    // Converted from degrees to radians: 90 sends the particle straight up, 0 to the right.
    const float angle = (angle_ + angleVariance_ * spread()) * kPi / 180.0f;
    const float speed = speed_ + speedVariance_ * spread();
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.size = std::max(0.0f, startSize_ + startSizeVariance_ * spread());
    // With a negative end size the target is this particle's own rolled start size, which makes
    // the rate below exactly 0.
    const float endSize = endSize_ < 0 ? p.size : std::max(0.0f, endSize_ + endSizeVariance_ * spread());
    // Guards the divisions below against a life of 0.
    const float lifeOrOne = p.life > 0 ? p.life : 1;
    // Shrinking from 8 to 0 over a life of 2 seconds gives -4 a second.
    p.sizePerSecond = (endSize - p.size) / lifeOrOne;
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(startColor_[i] + startColorVariance_[i] * spread(), 0.0f, 1.0f);
        const float end = std::clamp(endColor_[i] + endColorVariance_[i] * spread(), 0.0f, 1.0f);
        p.colorPerSecond[i] = (end - p.color[i]) / lifeOrOne;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (emissionRate_ > 0) {
            // The fraction carries over between frames: rate 100 and a step of 0.016 add 1.6, so
            // one particle is emitted and 0.6 waits for the next frame.
            emitCounter_ += dt * emissionRate_;
            while (emitCounter_ >= 1 && int(particles_.size()) < maxParticles_) {
                emitOne();
                emitCounter_ -= 1;
            }
            // A full system does not save up emissions for later.
            emitCounter_ = std::min(emitCounter_, 1.0f);
        }
        // Tested after emitting, so the frame that reaches the end still emits its share, and a
        // duration of 0 gives a burst of one frame.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }
    // Particles emitted just above are advanced by the full step too. Velocity is updated before
    // position, so gravity already acts on this frame's movement.
    for (Particle& p : particles_) {
        p.life -= dt;
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        for (int i = 0; i < 4; ++i) p.color[i] = std::clamp(p.color[i] + p.colorPerSecond[i] * dt, 0.0f, 1.0f);
    }
    // Must come before the removal test below, which relies on the list holding only live
    // particles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.life <= 0; }),
                     particles_.end());
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Removal can drop the last reference while this is still on the call stack.
        retain();
        removeFromParent();
        // Gives back the reference taken above later rather than at once, so the object outlives
        // this call.
        autorelease();
    }
}

// Adds one square command per particle, in list order, all with the system's transform and blend
// function.
void ParticleSystem::draw(DrawList& list, const AffineTransform& toWorld, float opacity) const {
    const Color3B tint = getColor();
    for (const Particle& p : particles_) {
        DrawCommand c;
        c.kind = texture_ ? DrawCommand::Kind::Quad : DrawCommand::Kind::Solid;
        c.node = this;
        c.texture = texture_.get();
        if (texture_) c.source = Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
        c.size = Size(p.size, p.size);
        // Centres the square on the particle: position 10 with size 8 starts at 6.
        c.offset = Vec2(p.position.x - p.size / 2, p.position.y - p.size / 2);
        c.toWorld = toWorld;
        // Both factors are within range (0..1 and 0..255), so the product always fits a byte: 0.5
        // of 200 gives 100.
        auto channel = [](float v, std::uint8_t t) { return std::uint8_t(std::lround(v * float(t))); };
        // The node's tint scales red, green and blue only; alpha comes from the particle and the
        // inherited opacity.
        c.color = Color4B(channel(p.color[0], tint.r), channel(p.color[1], tint.g), channel(p.color[2], tint.b),
                          std::uint8_t(std::lround(std::clamp(p.color[3] * opacity, 0.0f, 1.0f) * 255.0f)));
        c.blend = blend_;
        list.add(c);
    }
}

}  // namespace engine
