/*
 * Each create() passes its value to createAutoreleased, and each init() stores the value and
 * returns true, since it refuses nothing. Text is taken by value and moved on, so a temporary need
 * not be copied here.
 */
#include "engine/base/Value.h"

#include <utility>

namespace engine {

String* String::create(std::string text) { return createAutoreleased<String>(std::move(text)); }
bool String::init(std::string text) {
    text_ = std::move(text);
    return true;
}

Integer* Integer::create(long long value) { return createAutoreleased<Integer>(value); }
bool Integer::init(long long value) {
    value_ = value;
    return true;
}

Bool* Bool::create(bool value) { return createAutoreleased<Bool>(value); }
bool Bool::init(bool value) {
    value_ = value;
    return true;
}

Double* Double::create(double value) { return createAutoreleased<Double>(value); }
bool Double::init(double value) {
    value_ = value;
    return true;
}

}  // namespace engine
