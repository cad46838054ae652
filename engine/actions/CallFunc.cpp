/*
 * Stores a callable and runs it on update, as long as the action still has a target. Because init
 * reports failure for an empty function, creation stops there rather than at the call.
 */
#include "engine/actions/CallFunc.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return static_cast<bool>(function_);
}

void CallFunc::update(float) {
    // After stop the target is null, so a late update calls nothing.
    if (target_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return static_cast<bool>(function_);
}

void CallFuncN::update(float) {
    if (target_) function_(target_);
}

}  // namespace engine
