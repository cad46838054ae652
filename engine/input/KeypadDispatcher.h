// The Android back and menu keys. Every registered handler receives the key, in the
// order registered; handlers may leave while a key is being delivered.
#pragma once

#include <vector>

namespace engine {

class Object;

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    enum class Key { Back, Menu };
    static KeypadDispatcher& shared();
    void addHandler(KeypadHandler* handler, Object* owner);
    void removeHandler(const KeypadHandler* handler);
    bool hasHandler(const KeypadHandler* handler) const;
    void removeAllHandlers();
    void dispatch(Key key);

private:
    struct Entry {
        KeypadHandler* handler;
        Object* owner;
    };
    std::vector<Entry> handlers_;
};

}  // namespace engine
