// Puts the target at a point, instantly.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    void update(float t) override;
    Place* clone() const override { return create(position_); }

private:
    Vec2 position_;
};

}  // namespace engine
