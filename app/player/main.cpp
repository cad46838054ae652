// The desktop player. Until the game lands it runs the engine's smoke scene: a scene
// with a node that moves, for a few seconds of virtual time, and exits 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

using namespace engine;

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    Director& director = Director::shared();
    director.setGLView(GLView::create(Size(768, 1024)));
    director.setSceneChangeListener([&](Scene*) { logf("scene at %.3f s", director.getTotalTime()); });
    Scene* first = Scene::create();
    Node* dot = Node::create();
    dot->setContentSize(Size(10, 10));
    first->addChild(dot);
    director.runWithScene(first);
    director.stepFrame();
    director.replaceScene(TransitionFade::create(0.5f, Scene::create(), Color3B::white()));
    director.advance(seconds);
    logf("smoke scene ran %.2f s of virtual time in %lu frames", director.getTotalTime(), director.getTotalFrames());
    director.end();
    director.stepFrame();
    return 0;
}
