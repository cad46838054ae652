/*
 * Builds one cycle of movement for each animation and wraps it in a RepeatForever. The scale and
 * move cycles use absolute targets, while the rotation and the jump are relative to where the node
 * stands.
 */
#include "core/ActionHandler.h"

#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"

using namespace engine;

// The first leg starts from the node's current scale, so set the node to scaleA beforehand for an
// even first pulse.
RepeatForever* ActionHandler::getRepeatingScaleToAction(float duration, float scaleA, float scaleB) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(duration, scaleB), ScaleTo::create(duration, scaleA)));
}

RepeatForever* ActionHandler::getRepeatingToFroAction(float x1, float x2, float y) {
    return RepeatForever::create(Sequence::create(MoveTo::create(0.5f, Vec2(x2, y)), MoveTo::create(0.5f, Vec2(x1, y))));
}

RepeatForever* ActionHandler::getRepeatingUpDownAction(float y1, float y2, float x) {
    return RepeatForever::create(Sequence::create(MoveTo::create(0.5f, Vec2(x, y2)), MoveTo::create(0.5f, Vec2(x, y1))));
}

RepeatForever* ActionHandler::getRepeatingRotateAction(float duration, float angle) {
    RotateBy* turn = RotateBy::create(duration, angle);
    Sequence* firstHalf = Sequence::create(turn, turn->reverse());
    // A running action keeps its own progress, so each of the four steps gets a separate object
    // instead of sharing `turn`.
    Sequence* secondHalf = Sequence::create(turn->reverse(), turn->clone());
    return RepeatForever::create(Sequence::create(firstHalf, secondHalf));
}

// The offset adds up: with dx 5 the node is 15 further on after three cycles. Pass 0, 0 to hop in
// place.
RepeatForever* ActionHandler::getRepeatingJumpByAction(float duration, float dx, float dy, float height, int jumps) {
    return RepeatForever::create(JumpBy::create(duration, Vec2(dx, dy), height, jumps));
}
