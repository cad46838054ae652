// The application object the host drives: the game subclasses it and does its launch
// in applicationDidFinishLaunching. One instance at a time; run() starts it.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The instance created last (null when none).
    static Application* shared();

    // Runs the launch; returns what applicationDidFinishLaunching reported.
    bool run();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
