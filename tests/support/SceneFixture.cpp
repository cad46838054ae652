/*
 * Sets up a scene test and answers its questions about what is drawn, heard and sent to the host.
 * SetUp installs a recording host and an audio observer that fills the fixture's lists as sounds
 * happen; the counting helpers only read those lists. Node lookups search the running scene afresh
 * on each call, so they follow scene changes, and most give null when nothing matches. Touch
 * helpers work in window space through the base fixture.
 */
#include "support/SceneFixture.h"

#include <variant>

#include "engine/base/Random.h"
#include "engine/services/SettingsStore.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

using namespace engine;

void SceneFixture::SetUp() {
    EngineFixture::SetUp();
    auto owned = std::make_unique<NativeHost>();
    // Host takes the ownership, so this raw pointer is kept for reading the recorded calls and is
    // good only until TearDown installs null.
    host = owned.get();
    Host::install(std::move(owned));
    SettingsStore::shared().open(settingsPath());
    sounds.clear();
    effects.clear();
    musicStarted.clear();
    Audio::shared().setObserver([this](const Audio::Event& e) {
        // Music is kept apart: only its starts are noted, and it never reaches sounds or effects.
        // Other channels log every action in sounds, and starts also in effects.
        if (e.channel == Audio::Channel::Music) {
            if (e.action == Audio::Action::Play) musicStarted.push_back(e.file);
            return;
        }
        sounds.emplace_back(e.action, e.file);
        if (e.action == Audio::Action::Play) effects.push_back(e.file);
    });
}

// The observer and the random source both capture this fixture, so they are removed before it goes
// away.
void SceneFixture::TearDown() {
    Audio::shared().setObserver(nullptr);
    setRandomSource(nullptr);
    Host::install(nullptr);
    EngineFixture::TearDown();
}

GameManager* SceneFixture::game() { return GameManager::sharedGameManager(); }

std::vector<Sprite*> SceneFixture::sprites(const std::string& picture) {
    return SceneProbe::spritesShowing(runningScene(), picture);
}

Sprite* SceneFixture::sprite(const std::string& picture) {
    const std::vector<Sprite*> found = sprites(picture);
    return found.empty() ? nullptr : found.front();
}

// Matches the end of the picture's key. An image directly under a menu item is reported as that
// item, so an item with two matching images appears twice.
std::vector<Node*> SceneFixture::nodesShowing(const std::string& tail) {
    std::vector<Node*> found;
    for (Node* image : allNodes()) {
        if (!endsWith(pictureOf(image), tail)) continue;
        Node* parent = image->getParent();
        found.push_back(dynamic_cast<MenuItem*>(parent) ? parent : image);
    }
    return found;
}

Node* SceneFixture::nodeShowing(const std::string& tail) {
    const std::vector<Node*> found = nodesShowing(tail);
    return found.empty() ? nullptr : found.front();
}

MenuItemSprite* SceneFixture::button(const std::string& picture) {
    return SceneProbe::itemShowing(runningScene(), picture);
}

MenuItem* SceneFixture::buttonLabelled(const std::string& caption, Node* root) {
    return SceneProbe::itemLabelled(root ? root : runningScene(), caption);
}

std::vector<ProgressBar*> SceneFixture::bars(const std::string& picture) {
    std::vector<ProgressBar*> found;
    for (ProgressBar* bar : findAll<ProgressBar>(runningScene())) {
        if (pictureOf(bar->getPicture()) == picture) found.push_back(bar);
    }
    return found;
}

// Tests the visibility flags up to the root, not the position: a visible node outside the window
// still counts. Null gives false.
bool SceneFixture::onScreen(const Node* node) {
    if (!node) return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* SceneFixture::nextButton() {
    for (MenuItem* item : findAll<MenuItem>(runningScene())) {
        // An exact float comparison with 819.2, in the parent's coordinates; an item at 819 is not
        // found.
        if (item->getPositionY() == 0.8f * 1024.0f) return item;
    }
    return nullptr;
}

namespace {
Sprite* firstSprite(Node* root, const char* picture) {
    const std::vector<Sprite*> found = SceneProbe::spritesShowing(root, picture);
    return found.empty() ? nullptr : found.front();
}

// Begins with the node itself and climbs, so a label nested at any depth inside a key counts as
// part of it.
bool onKey(const Node* node) {
    for (; node; node = node->getParent()) {
        if (dynamic_cast<const MenuItem*>(node)) return true;
    }
    return false;
}

// The gate's two texts, the labels that are not on its keys: the question, then the
// answer (in its box, or moved over the keypad once the verdict shows).
std::vector<Label*> gateTexts(Node* background) {
    std::vector<Label*> texts;
    for (Node* node : SceneProbe::nodesUnder(background)) {
        auto* label = dynamic_cast<Label*>(node);
        if (label && !onKey(label)) texts.push_back(label);
    }
    return texts;
}
}  // namespace

Sprite* SceneFixture::gateBackground(Node* root) {
    return firstSprite(root, "VandoParentalControls/pgx_background.png");
}

Label* SceneFixture::gateQuestion(Node* root) {
    const std::vector<Label*> texts = gateTexts(gateBackground(root));
    // The texts are told apart only by their order, so any count other than two gives null instead
    // of a wrong label.
    return texts.size() == 2 ? texts[0] : nullptr;
}

Label* SceneFixture::gateAnswer(Node* root) {
    const std::vector<Label*> texts = gateTexts(gateBackground(root));
    return texts.size() == 2 ? texts[1] : nullptr;
}

Sprite* SceneFixture::privacyBackground(Node* root) {
    return firstSprite(root, "VandoParentalControls/ppx_background.png");
}

ScrollView* SceneFixture::privacyTextArea(Node* root) {
    const std::vector<ScrollView*> found = findAll<ScrollView>(root);
    return found.empty() ? nullptr : found.front();
}

Label* SceneFixture::privacyNotice(Node* root) {
    const std::vector<Label*> found = findAll<Label>(privacyTextArea(root));
    return found.empty() ? nullptr : found.front();
}

// Looks a part up by the name the test gave it in parts. Its pictures are tried in order, and the
// first one on show decides. An unknown name fails the test, while a known part that is not
// showing is just null.
Node* SceneFixture::node(const std::string& name) const {
    Scene* scene = runningScene();
    if (!scene) return nullptr;
    const auto part = parts.find(name);
    if (part == parts.end()) {
        ADD_FAILURE() << "the test names no part \"" << name << "\"";
        return nullptr;
    }
    for (const std::string& picture : part->second) {
        const std::vector<Sprite*> found = SceneProbe::spritesShowing(scene, picture);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

void SceneFixture::tapNode(const Node* node) {
    // A null node fails the test and leaves only this function; the caller carries on.
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

// Sends all the moves without running a frame, and lifts at the last point, or at the start if the
// list is empty.
void SceneFixture::drag(Vec2 from, std::initializer_list<Vec2> points) {
    touchDown(from);
    Vec2 last = from;
    for (Vec2 p : points) {
        touchMove(p);
        last = p;
    }
    touchUp(last);
}

void SceneFixture::drag(Vec2 from, Vec2 to, int steps) {
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // With 10 steps from (0, 0) to (100, 0), the third move lands on (30, 0) and the last
        // exactly on the target. A frame follows each move, so the scene updates during the drag.
        touchMove(from + (to - from) * (float(i) / float(steps)));
        frames(1);
    }
    touchUp(to);
}

std::vector<std::string> SceneFixture::openedUrls() const {
    std::vector<std::string> urls;
    for (const auto& call : host->callsTo(GameSettings::kHostActivityClass, "openURL")) {
        // Calls whose first argument is missing or not a string are left out.
        if (!call.args.empty() && std::holds_alternative<std::string>(call.args[0])) {
            urls.push_back(std::get<std::string>(call.args[0]));
        }
    }
    return urls;
}

bool SceneFixture::effectPlaying(const std::string& file) {
    for (const auto& [id, effect] : Audio::shared().effects()) {
        if (effect.file == file) return true;
    }
    return false;
}

bool SceneFixture::isLooping(const std::string& file) {
    for (const auto& [id, effect] : Audio::shared().effects()) {
        // Both conditions must hold for the same playing instance; a one-shot copy of the file
        // does not count.
        if (effect.file == file && effect.loop) return true;
    }
    return false;
}

void SceneFixture::randomSequence(std::vector<std::uint32_t> values) {
    draws = 0;
    setRandomSource([this, values]() mutable {
        // The values repeat in a cycle: with {5, 9} the draws give 5, 9, 5. An empty list gives 0
        // each time. The draws member counts on, so a test can read how many numbers were taken.
        const std::uint32_t v = values.empty() ? 0u : values[draws % values.size()];
        ++draws;
        return v;
    });
}

void SceneFixture::expectWhiteFade() {
    auto* fade = dynamic_cast<TransitionFade*>(Director::shared().getRunningScene());
    // Stops here when no fade is running, since the checks below dereference it.
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), Color3B::white());
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
}

// Counts starts since SetUp, including effects that have stopped by now.
int SceneFixture::played(const std::string& file) const {
    int n = 0;
    for (const std::string& started : effects) n += started == file ? 1 : 0;
    return n;
}

int SceneFixture::count(Audio::Action action, const std::string& file) const {
    int n = 0;
    for (const auto& [a, f] : sounds) n += (a == action && f == file) ? 1 : 0;
    return n;
}

std::vector<std::string> SceneFixture::argsOf(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : host->callsTo(HostClasses::kAdsHandler, method)) {
        std::string joined;
        for (const auto& arg : call.args) {
            if (!joined.empty()) joined += "/";
            // A non-string argument leaves its place empty: "a", 5, "b" becomes "a//b".
            if (const auto* text = std::get_if<std::string>(&arg)) joined += *text;
        }
        out.push_back(joined);
    }
    return out;
}
