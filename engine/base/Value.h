// Boxed values that live in Arrays and Dictionaries: text, integer, boolean, real.
#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {

// Only init() writes the text here; calling it again replaces the text and can invalidate pointers
// obtained from c_str().
class String : public Object {
public:
    static String* create(std::string text);
    // Refers to the member itself, so the reference must not be used after this object is gone.
    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool init(std::string text);

private:
    std::string text_;
};

class Integer : public Object {
public:
    static Integer* create(long long value);
    long long value() const { return value_; }
    bool init(long long value);

private:
    // A box whose init() has not run yet reads as 0.
    long long value_ = 0;
};

class Bool : public Object {
public:
    static Bool* create(bool value);
    bool value() const { return value_; }
    bool init(bool value);

private:
    bool value_ = false;
};

class Double : public Object {
public:
    static Double* create(double value);
    double value() const { return value_; }
    bool init(double value);

private:
    double value_ = 0;
};

}  // namespace engine
