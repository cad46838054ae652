/*
 * Maps progress onto a frame index across all loops and swaps the sprite's texture when that index
 * changes. Starting captures the sprite and its current texture, update works from them, and stop
 * may put the texture back before dropping both. A target that is not a sprite leaves sprite_
 * null, which turns update into a no-op.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/common/Texture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Frame boundaries fall on sums of 1/60 s steps that float rounding puts a hair early or late.
constexpr double kBoundarySlack = 1e-4;
}  // namespace

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation || animation->getFrameCount() == 0) return false;
    animation_.reset(animation);
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_.reset(sprite_ ? sprite_->getTexture() : nullptr);
    // No frame has index -1, so the first update sets a texture.
    shownIndex_ = -1;
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    const long count = long(frames.size());
    const long total = count * long(animation_->getLoops());
    // With 4 frames and 2 loops, t = 0.49999 gives 3.99992; the slack lifts it past 4, so the
    // second loop starts on time.
    long unit = long(std::floor(double(t) * double(total) + kBoundarySlack));
    // At t = 1 the unit equals total, which would wrap round to frame 0; the cap keeps the last
    // frame showing.
    if (unit >= total) unit = total - 1;
    if (unit < 0) unit = 0;
    const long index = unit % count;
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setTexture(frames[std::size_t(index)].get());
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) sprite_->setTexture(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    IntervalAction::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

}  // namespace engine
