// Named notifications on the main thread. An observer is a target (not retained: it must
// remove itself before it dies) with a callback, registered under a name; post() calls
// the observers of that name in the order they were added. Observers added or removed by
// a callback during a post take effect at once: a removed one is not called again, an
// added one waits for the next post.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class NotificationCenter {
public:
    using Callback = std::function<void(Object* object)>;

    static NotificationCenter& shared();

    void addObserver(Object* target, const std::string& name, Callback callback);
    // Every registration of `target`, or only those under `name`.
    void removeObserver(Object* target);
    void removeObserver(Object* target, const std::string& name);
    void post(const std::string& name, Object* object = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        Object* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
