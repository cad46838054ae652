/*
 * Turns the story into waits and touches: a step looks a node up by its picture through
 * SceneProbe, converts it to a window point and hands that point to finger_, while waitFor
 * advances clock_ until a condition holds. Steps answer false on failure, and the chains of && and
 * early returns carry that up to run() or playScene(). fail() keeps the first message it is given,
 * so code that tries again has to clear failure_ between attempts. scene_ records the last scene
 * reached and serves only the wording of that message. The scene methods expect their scene to be
 * running when they are called and, on success, leave the game at the scene their way forward
 * opens.
 */
#include "StoryDriver.h"

#include <algorithm>
#include <cmath>

#include "SceneProbe.h"
#include "core/GameManager.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "items/BaseItem.h"

using namespace engine;

namespace {

// Takes fractions of the background, so a caller with canvas pixels divides first: (384, 512) on
// the 768 x 1024 canvas is passed as (0.5, 0.5).
Vec2 bg(float fx, float fy) { return SceneProbe::screenAtBackground(fx, fy); }

// A script point on the 768 x 1024 canvas, as a fraction of the background.
Vec2 canvas(float x, float y) { return bg(x / 768.0f, y / 1024.0f); }

// Depth first, the node itself before its children, so the first view in child order wins. A null
// node gives null, which lets callers pass settledScene() straight in and test only the result.
ScrollView* findScrollView(Node* node) {
    if (!node) return nullptr;
    if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    for (Node* child : node->getChildren()) {
        if (ScrollView* found = findScrollView(child)) return found;
    }
    return nullptr;
}

// The scroll view's visible rectangle in window pixels (top-left origin).
Rect screenRectOf(const ScrollView* view) {
    const Size s = view->getViewSize();
    // Opposite corners are converted and then put in order, because the view's own origin may land
    // at the larger screen y. Corners at y 800 and 200 give a rectangle that starts at 200 and is
    // 600 high.
    const Vec2 a = SceneProbe::screenOf(view, Vec2(0, 0));
    const Vec2 b = SceneProbe::screenOf(view, Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// A sprite of that picture under `node`, on screen or scrolled out of it.
Node* findPicture(Node* node, const std::string& picture) {
    // `node` must not be null here. The search does not ask whether a node is visible, so a button
    // outside the list's window still yields a position that tells pickFood which way to scroll.
    if (SceneProbe::pictureOf(node) == picture) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = findPicture(child, picture)) return found;
    }
    return nullptr;
}

// A null String reads as empty text, so an item without a picture name can be compared like the
// others.
std::string text(String* s) { return s ? s->text() : std::string(); }

// The catalogue item whose in-game picture is `picture`.
BaseItem* itemShowing(Array* catalogue, const std::string& picture) {
    if (!catalogue) return nullptr;
    // The first match in catalogue order is taken, and slots that hold no item are passed over.
    for (std::size_t i = 0; i < catalogue->count(); ++i) {
        auto* item = catalogue->at<BaseItem>(i);
        if (item && text(item->getInGameImageName()) == picture) return item;
    }
    return nullptr;
}

const char* const kNext = "UI/Next.png";
const std::string kCord = "4_BabyScene/Treatments/UmbilicalCord/";
const std::string kChange = "4_DressupScene/feedDiaper/DiaperChange/";

}  // namespace

// The first message stands and later calls only return false. A helper's precise reason therefore
// survives a caller's general one: when waitPicture times out in emergencyCall, the "no bag to
// pack" message that follows is dropped. The false result lets callers write `return fail(...)`.
bool StoryDriver::fail(const std::string& what) {
    if (failure_.empty()) {
        failure_ = "story stopped at " + std::to_string(clock_.now()) + " s in " +
                   (scene_.empty() ? std::string("the launch") : scene_) + ": " + what;
    }
    return false;
}

// The condition is tested before the first step, so one that already holds costs no game time. It
// is tested again after each step, the last one included, before the time is found to be up.
bool StoryDriver::waitFor(const std::string& what, double timeout, const std::function<bool()>& condition) {
    const double until = clock_.now() + timeout;
    while (!condition()) {
        // A clock that refuses to step ends the wait early, for otherwise the loop could spin with
        // the time standing still. Both endings give the same "timed out" message.
        if (clock_.now() >= until || !clock_.step()) return fail("timed out waiting for " + what);
    }
    return true;
}

bool StoryDriver::waitScene(const std::string& name, double timeout) {
    // scene_ moves on only after the wait succeeds, so a failed change is reported under the scene
    // being left: a map that never comes after the call is reported in Scene911.
    if (!waitFor("the scene " + name, timeout, [&] { return SceneProbe::settledSceneName() == name; })) return false;
    scene_ = name;
    return true;
}

// A null result means that the wait failed and failure_ is filled, so callers only test the
// pointer and return.
Node* StoryDriver::waitPicture(const std::string& picture, double timeout) {
    Node* found = nullptr;
    waitFor("'" + picture + "' to show", timeout, [&] {
        // The lookup starts afresh at every test, so a node seen in an earlier frame is not handed
        // back after it has gone.
        found = nullptr;
        for (Node* node : SceneProbe::byPicture(picture)) {
            if (SceneProbe::isTappable(node)) {
                found = node;
                return true;
            }
        }
        return false;
    });
    return found;
}

Node* StoryDriver::waitShown(const std::string& picture, double timeout) {
    Node* found = nullptr;
    waitFor("'" + picture + "' to show", timeout, [&] {
        // Assigned at each test, so `found` is null after a time-out, as it is in waitPicture.
        found = SceneProbe::firstByPicture(picture);
        return found != nullptr;
    });
    return found;
}

// Drags wait for this as well as for their tool, because waitShown accepts a sprite while the
// scene is still ignoring touches.
bool StoryDriver::waitTouches(double timeout) {
    return waitFor("touches to be taken", timeout, [] { return SceneProbe::sceneTakesTouches(); });
}

// True says that the tap was made, not that it had an effect. Callers confirm the effect with a
// later wait, such as waitScene.
bool StoryDriver::tapPicture(const std::string& picture, double timeout) {
    Node* node = waitPicture(picture, timeout);
    if (!node) return false;
    finger_.tap(SceneProbe::screenCentre(node));
    return true;
}

Node* StoryDriver::waitNextButton() {
    // The previous button shares the picture; the next one is on the right.
    Node* next = nullptr;
    // The wait is long because a scene may still be finishing its task when it is asked for. In a
    // window 768 wide an arrow centred at x 700 passes the test against 384 and one at 60 does
    // not. If several pass, the last one found is used.
    waitFor("the next button", 30, [&] {
        next = nullptr;
        for (Node* node : SceneProbe::byPicture(kNext)) {
            if (SceneProbe::isTappable(node) && SceneProbe::screenCentre(node).x > 0.5f * SceneProbe::windowSize().width) {
                next = node;
            }
        }
        return next != nullptr;
    });
    return next;
}

// A tap may not take, so up to five are made, each with 1.5 s for the scene to change. The loop
// also ends when the arrow does not come back, since `next` is then null.
bool StoryDriver::tapNextButton(const std::string& leadsTo) {
    Node* next = waitNextButton();
    for (int attempt = 0; next && attempt < 5; ++attempt) {
        finger_.tap(SceneProbe::screenCentre(next));
        if (waitScene(leadsTo, 1.5)) return true;
        // The time-out of one attempt is not the end of the story. If it stayed in failure_, it
        // would hide both the message below and whatever stops a later step.
        failure_.clear();
        next = waitNextButton();
    }
    return fail("the next button does not lead to " + leadsTo);
}

// The map is waited for first, so this can follow a method that has already ended there: the test
// then passes at once. It also makes "MapScene" the scene named if the place's button does not
// show.
bool StoryDriver::visitPlace(const std::string& placePicture, const std::string& scene) {
    if (!waitScene("MapScene")) return false;
    return tapPicture(placePicture) && waitScene(scene);
}

// The tool's centre is read after the wait for touches, so a tool that moved during an opening is
// gripped where it is now. Where the drop ends up is not checked here.
bool StoryDriver::dragPicture(const std::string& picture, float fx, float fy, double seconds) {
    if (!waitTouches()) return false;
    Node* tool = waitShown(picture);
    if (!tool) return false;
    finger_.drag(SceneProbe::screenCentre(tool), bg(fx, fy), seconds);
    return true;
}

void StoryDriver::rubAt(float fx, float fy, double seconds) {
    std::vector<Vec2> points;
    // Each leg lasts about a tenth of a second: 4 s gives 40 legs and 41 points. The lower bound
    // of two keeps a short rub to one move out and back and the division below away from zero:
    // 0.15 s becomes two legs of 0.075 s.
    const int legs = std::max(2, static_cast<int>(seconds / 0.1));
    for (int i = 0; i <= legs; ++i) points.push_back(bg(fx + (i % 2 ? 0.03f : 0.0f), fy));
    finger_.path(points, seconds / legs);
}

// The first false stops the chain, so the order here is the order of play. feeding() and
// babyRoom() are followed directly by the next scene's method because their arrows lead there; the
// other care scenes return to the map, where visitPlace picks the next place.
bool StoryDriver::run() {
    return launch() && mainMenu() && visitPlace("1_MapScene/Home/buttonHome.png", "FoodScene") && feeding() &&
           emergencyCall() && visitPlace("1_MapScene/Clinic/buttonClinic.png", "GeneralCheckupScene") && checkup() &&
           visitPlace("1_MapScene/LaborRoom/buttonLaborRoom.png", "PushBreatheScene") && labour() &&
           visitPlace("1_MapScene/Nursery/buttonNursery.png", "BabyScene") && nursery() &&
           visitPlace("1_MapScene/BabyRoom/buttonBabyRoom.png", "DiaperScene") && babyRoom() && dressUp() &&
           mapWithOnlyHomeOpen();
}

// The old failure is cleared so that a driver can play one scene after another, and scene_ is set
// by hand because no waitScene has run for a scene that is already entered.
bool StoryDriver::playScene(const std::string& name) {
    failure_.clear();
    scene_ = name;
    if (name == "FoodScene") return feeding();
    if (name == "Scene911") return emergencyCall();
    if (name == "GeneralCheckupScene") return checkup();
    if (name == "PushBreatheScene") return labour();
    if (name == "BabyScene") return nursery();
    if (name == "DiaperScene") return babyRoom();
    if (name == "DressUpScene") return dressUp();
    return fail("the story does not play " + name);
}

bool StoryDriver::launch() {
    // The loading screen moves on by itself; the promotion waits for its play button.
    if (!waitFor("the promotion or the main menu", 30, [] {
            const std::string name = SceneProbe::settledSceneName();
            return name == "PlayGameScene" || name == "MainMenuScene";
        })) {
        return false;
    }
    // The wait above ends on either scene, so the name is read again to tell which one came. When
    // it is the main menu, the waitScene at the end passes at once.
    if (SceneProbe::settledSceneName() == "PlayGameScene") {
        scene_ = "PlayGameScene";
        // A look at the promotion first (its picture is taken half a second in).
        clock_.wait(0.6);
        if (!tapPicture("CrossPromoX/cpx_scene_play_button.png")) return false;
    }
    return waitScene("MainMenuScene");
}

bool StoryDriver::mainMenu() {
    // A first run asks for the privacy policy to be accepted; a later one goes straight on.
    const char* accept = "VandoParentalControls/ppx_accept.png";
    // The check below is a single look, not a wait, because on a later run the panel never comes
    // and waiting for it would fail the story. This pause gives the panel time to appear.
    clock_.wait(0.5);
    if (SceneProbe::firstByPicture(accept)) {
        if (!tapPicture(accept)) return false;
        // Play is tapped only after the accept button has gone, so that the tap is not made while
        // the panel is still up.
        if (!waitFor("the privacy panel to close", 3, [&] { return !SceneProbe::firstByPicture(accept); }))
            return false;
    }
    return tapPicture("0_MainMenu/Play.png") && waitScene("MapScene");
}

bool StoryDriver::feeding() {
    if (!tapPicture("1_FoodScene/TakeCarePopUp/buttonCross.png") || !tapPicture("1_FoodScene/Tray/buttonDish.png")) {
        return false;
    }
    clock_.wait(2);
    // Each round serves one food, and pickFood reads the bubble anew, so the order of the foods
    // need not be known here.
    for (int round = 0; round < 4; ++round) {
        if (!pickFood()) return false;
    }
    // Buttons scrolled above the list still catch touches there, over the next arrow:
    // the list goes back to its top first.
    if (ScrollView* list = findScrollView(SceneProbe::settledScene())) {
        const Rect view = screenRectOf(list);
        const float grip = view.maxX() - 0.1f * view.size.width;
        // The finger moves down, pulling the content down with it and the list towards its top. In
        // a view from y 200 to 800 it goes from 230 to 770, staying inside the view at both ends.
        finger_.drag(Vec2(grip, view.minY() + 0.05f * view.size.height),
                     Vec2(grip, view.maxY() - 0.05f * view.size.height), 0.5);
        // The list may still be moving after the finger lifts; the arrow is looked for once it has
        // had time to rest.
        clock_.wait(2);
    }
    return tapNextButton("Scene911");
}

// Follows the wanted food from the thought bubble to its button. The bubble shows a food's in-game
// picture and the list its grid picture, so the catalogue item links the two. The list is then
// scrolled, measured and tapped until the bubble goes away.
bool StoryDriver::pickFood() {
    Node* wanted = nullptr;
    if (!waitFor("the thought bubble", 10, [&] {
            wanted = nullptr;
            Node* bubble = SceneProbe::firstByPicture("1_FoodScene/Bubble/Bubble.png");
            if (!bubble) return false;
            for (Node* child : bubble->getChildren()) {
                // Children without a picture are skipped, and of several with one the last is
                // kept.
                if (!SceneProbe::pictureOf(child).empty()) wanted = child;
            }
            return wanted != nullptr;
        })) {
        return false;
    }
    const std::string picture = SceneProbe::pictureOf(wanted);
    BaseItem* item = itemShowing(GameManager::sharedGameManager()->m_foodData.get(), picture);
    if (!item) return fail("no food of the catalogue shows as '" + picture + "'");
    const std::string button = text(item->getGridImageName());

    // Scroll the list until the wanted food's button rests inside its visible part.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The list, the button and their places are looked up again on each attempt, because the
        // drag or tap of the one before may have changed them.
        ScrollView* list = findScrollView(SceneProbe::settledScene());
        if (!list) return fail("the food list is not there");
        const Rect view = screenRectOf(list);
        // The list is held beside its buttons: a press on a button is the button's.
        const float grip = view.maxX() - 0.1f * view.size.width;
        Node* food = findPicture(list, button);
        if (!food) return fail("no button '" + button + "' in the food list");
        const Vec2 at = SceneProbe::screenCentre(food);
        const float inset = 0.1f * view.size.height;
        // The button's centre must lie a tenth of the height inside each edge, so that a
        // half-hidden button is not tapped. For a view from y 200 to 800 that means between 260
        // and 740.
        if (at.y > view.minY() + inset && at.y < view.maxY() - inset) {
            // Success is read from the bubble disappearing, which proves something only if it was
            // there before the tap. Without this check a bubble that was already gone would count
            // as a food eaten.
            const bool opened = SceneProbe::firstByPicture("1_FoodScene/Bubble/Bubble.png") != nullptr;
            finger_.tap(at);
            if (opened && waitFor("the food to be eaten", 2, [] {
                    return SceneProbe::firstByPicture("1_FoodScene/Bubble/Bubble.png") == nullptr;
                })) {
                return true;
            }
            // A tap that fed nothing uses up an attempt but is no failure yet, so its time-out
            // message is dropped before the next try.
            failure_.clear();
            continue;
        }
        // Move the list by the button's distance from the middle, at most most of the view.
        const float shift = std::clamp(view.midY() - at.y, -0.45f * view.size.height, 0.45f * view.size.height);
        // The drag is centred on the view's middle, which keeps both ends inside it. With a view
        // from y 200 to 800 and a button at 1000, the distance of -500 is cut to -270, and the
        // finger goes from 635 to 365. A button that follows it one to one comes to 730, inside
        // the accepted band.
        const Vec2 from(grip, view.midY() - shift / 2);
        finger_.drag(from, Vec2(from.x, from.y + shift), 0.5);
        clock_.wait(1);
    }
    return fail("could not bring '" + button + "' into the food list's view");
}

bool StoryDriver::emergencyCall() {
    // The phone can be picked up once the opening (7 s) is over; its call button then.
    clock_.wait(7.2);
    // Both conditions must hold in the same frame, because the phone can be on show while the
    // opening still keeps touches off.
    if (!waitFor("the phone", 15, [] {
            return SceneProbe::sceneTakesTouches() && SceneProbe::firstByPicture("1_Scene911/mobilePhone.png");
        })) {
        return false;
    }
    // The second lookup needs no null check: the wait has just found the phone and the clock has
    // not moved since.
    finger_.tap(SceneProbe::screenCentre(SceneProbe::firstByPicture("1_Scene911/mobilePhone.png")));
    clock_.wait(0.7);
    if (!tapPicture("1_Scene911/Phone/buttonCall.png")) return false;
    // The call rings out (3.5 s), then the packing intro keeps touches off for 4 s.
    clock_.wait(7.8);
    const char* things[] = {"1_Scene911/PurseStuff/CapsAndSocks.png", "1_Scene911/PurseStuff/Clothes.png",
                            "1_Scene911/PurseStuff/Feeder.png", "1_Scene911/PurseStuff/Nappy.png",
                            "1_Scene911/PurseStuff/Pacifier.png"};
    for (const char* thing : things) {
        // Waited for before each thing, since packing the one before may keep touches off for a
        // while.
        if (!waitTouches(15)) return false;
        Node* item = waitPicture(thing, 15);
        Node* bag = SceneProbe::firstByPicture("1_Scene911/PurseBack.png");
        if (!item || !bag) return fail(std::string("no bag to pack '") + thing + "' into");
        const Size b = bag->getContentSize();
        // The drop point is a fraction of the bag's own size, so it follows the bag wherever it
        // stands: in a bag of 500 x 400 it is (230, 200) in the bag's coordinates.
        finger_.drag(SceneProbe::screenCentre(item), SceneProbe::screenOf(bag, Vec2(0.46f * b.width, 0.5f * b.height)),
                     0.5);
        clock_.wait(0.7);
    }
    return tapNextButton("MapScene");
}

bool StoryDriver::checkup() {
    const std::string folder = "2_GeneralCheckupScene/";
    if (!tapPicture(folder + "BPButton.png")) return false;
    // The stethoscope's tip onto each pulsing mark in one move, mother first.
    for (int mark = 0; mark < 2; ++mark) {
        if (!waitTouches()) return false;
        Node* stethoscope = waitPicture(folder + "BpMachine/Streth.png");
        // The first pass needs two marks and the second only one, since a checked mark may have
        // gone by then.
        std::vector<Node*> tickers = SceneProbe::byPicture(folder + "Ticker/3.png");
        if (!stethoscope || tickers.size() < static_cast<std::size_t>(2 - mark))
            return fail("no heartbeat mark to check");
        // The tip is recognised as the child that has no picture of its own.
        Node* tip = nullptr;
        for (Node* child : stethoscope->getChildren()) {
            if (SceneProbe::pictureOf(child).empty()) tip = child;
        }
        if (!tip) return fail("the stethoscope has no tip");
        // Mother's mark is the higher one on screen.
        std::sort(tickers.begin(), tickers.end(),
                  [](Node* a, Node* b) { return SceneProbe::screenCentre(a).y < SceneProbe::screenCentre(b).y; });
        // The second pass takes the lowest mark. That is the right one whether the mother's mark
        // is still there or the list has shrunk to one, where front and back are the same.
        Node* target = mark == 0 ? tickers.front() : tickers.back();
        const Vec2 grab = SceneProbe::screenCentre(stethoscope);
        // The finger holds the stethoscope by its centre, but it is the tip that must land on the
        // mark, so the finger travels the distance from tip to mark. With the tip at (500, 650),
        // the mark at (300, 400) and the grip at (600, 700), it ends at (400, 450).
        const Vec2 offset = SceneProbe::screenCentre(target) - SceneProbe::screenCentre(tip);
        finger_.drag(grab, grab + offset, 0);
        clock_.wait(4.2);
    }
    clock_.wait(1.2);
    if (!waitTouches() || !tapPicture(folder + "UltrasoundButton.png")) return false;
    // Any value of gender_ other than 1 guesses a girl.
    const std::string guess = gender_ == 1 ? "BabySelectPopUp/buttonBoy.png" : "BabySelectPopUp/buttonGirl.png";
    clock_.wait(0.5);
    if (!tapPicture(folder + guess)) return false;
    clock_.wait(0.5);
    Node* frame = waitPicture(folder + "UltrasoundMachine/Frame.png");
    if (!frame) return false;
    finger_.drag(SceneProbe::screenCentre(frame), bg(0.5f, 0.68f), 0.5);
    clock_.wait(0.7);
    if (!tapPicture(folder + "UltrasoundMachine/Closebutton.png")) return false;
    return tapNextButton("MapScene");
}

bool StoryDriver::labour() {
    // Breaths and pushes in turns until both bars are full and the next button shows.
    const char* buttons[] = {"3_PushBreathScene/BreatheButton.png", "3_PushBreathScene/PushButton.png"};
    clock_.wait(0.5);
    for (int i = 0; i < 15; ++i) {
        // Even turns breathe and odd ones push, which makes eight breaths and seven pushes. The
        // bars are not read: whether that was enough shows when tapNextButton waits for its arrow.
        if (!tapPicture(buttons[i % 2])) return false;
        clock_.wait(0.6);
    }
    return tapNextButton("MapScene");
}

bool StoryDriver::nursery() {
    clock_.wait(1);
    // The clips, then the scissors, up to the cord.
    if (!dragPicture(kCord + "ClipsButton.png", 300 / 768.0f, 624 / 1024.0f)) return false;
    // The pauses after each treatment let it play out. The next drag's own wait for touches could
    // otherwise pass before the treatment has begun to block them.
    clock_.wait(2);
    if (!dragPicture(kCord + "CloseScissor.png", 430 / 768.0f, 604 / 1024.0f)) return false;
    clock_.wait(5.5);
    // The lotion over the baby, then rubbed in over the spill.
    if (!dragPicture("4_BabyScene/Treatments/Lotion/LotionBottle.png", 320 / 768.0f, 464 / 1024.0f)) return false;
    clock_.wait(6.5);
    // The spill is only awaited, as proof that the lotion was poured; the rubbing goes to a fixed
    // point of the background.
    if (!waitTouches() || !waitShown("4_BabyScene/Treatments/Lotion/OilSpill.png")) return false;
    rubAt(400 / 768.0f, 424 / 1024.0f, 4);
    clock_.wait(1);
    // The powder tin, then the puff over the baby.
    if (!waitTouches()) return false;
    Node* powder = waitShown("4_BabyScene/Treatments/Powder/PowderButton.png");
    if (!powder) return false;
    // The tin was found by waitShown, so this taps where it is seen without asking whether the
    // sprite itself counts as tappable.
    finger_.tap(SceneProbe::screenCentre(powder));
    clock_.wait(1);
    rubAt(384 / 768.0f, 524 / 1024.0f, 4);
    clock_.wait(1);
    if (!dragPicture("4_BabyScene/Treatments/Towel/TowelButton.png", 300 / 768.0f, 424 / 1024.0f)) return false;
    clock_.wait(1);
    if (!dragPicture("4_BabyScene/Treatments/Pacifier/PacifierButton.png", 400 / 768.0f, 359 / 1024.0f)) return false;
    clock_.wait(1.5);
    return tapNextButton("MapScene");
}

bool StoryDriver::babyRoom() {
    clock_.wait(1);
    // The bottle to the baby's mouth, the dirty diaper (held by its right edge) into the bin.
    if (!dragPicture("4_DressupScene/feedDiaper/feeder.png", 300 / 768.0f, 604 / 1024.0f)) return false;
    clock_.wait(2);
    if (!waitTouches()) return false;
    Node* diaper = waitShown(kChange + "DiaperDirty/center.png");
    if (!diaper) return false;
    const Size d = diaper->getContentSize();
    // dragPicture would grip the centre, so this drag is written out. The grip is 85% across and
    // halfway up the diaper: (170, 50) in one of 200 x 100.
    finger_.drag(SceneProbe::screenOf(diaper, Vec2(0.85f * d.width, 0.5f * d.height)), canvas(330, 724), 0.5);
    clock_.wait(1.5);
    // The tissue from its box up to the dirt, then wiped over it.
    if (!dragPicture("4_DressupScene/Buttons/tissueButton.png", 384 / 768.0f, 686 / 1024.0f, 0.3)) return false;
    // Rubbing starts at the point where the tissue was just dropped.
    rubAt(384 / 768.0f, 686 / 1024.0f, 4);
    clock_.wait(1);
    if (!dragPicture("4_DressupScene/Buttons/newDiaperButton.png", 384 / 768.0f, 694 / 1024.0f)) return false;
    clock_.wait(1.5);
    return tapNextButton("DressUpScene");
}

bool StoryDriver::dressUp() {
    GameManager* game = GameManager::sharedGameManager();
    // The game's own baby decides which hair button to look for; gender_ is only the guess made at
    // the clinic and may differ.
    const bool boy = game->m_babyGender == GameManager::kBoy;
    auto firstOf = [](Array* catalogue) {
        // A missing or empty catalogue, or a first slot without an item, gives an empty name
        // instead of a null access.
        auto* item = catalogue && catalogue->count() ? catalogue->at<BaseItem>(0) : nullptr;
        return item ? text(item->getGridImageName()) : std::string();
    };
    clock_.wait(0.5);
    if (!tapPicture("4_DressupScene/Buttons/clothButton.png")) return false;
    clock_.wait(2);
    if (!tapPicture(firstOf(game->m_clothesData.get()))) return false;
    clock_.wait(0.5);
    if (!tapPicture(boy ? "4_DressupScene/Buttons/boyHairButton.png" : "4_DressupScene/Buttons/girlHairButton.png")) {
        return false;
    }
    clock_.wait(2);
    if (!tapPicture(firstOf(boy ? game->m_boyHairData.get() : game->m_girlHairData.get()))) return false;
    // The baby starts crying after a while; the toy calms it once.
    if (!waitPicture("4_DressupScene/BabyGirl/cryMouth.png", 15)) return false;
    if (!tapPicture("4_DressupScene/Toy-Random/Toy.png")) return false;
    clock_.wait(0.5);
    if (!waitFor("the baby to calm down", 2,
                 [] { return !SceneProbe::firstByPicture("4_DressupScene/BabyGirl/cryMouth.png"); })) {
        return false;
    }
    // The next arrow brings the ending; its play-again button starts the story over.
    Node* next = waitNextButton();
    // tapNextButton is no use here, because it confirms a tap by a change of scene and the ending
    // appears inside this one.
    if (!next) return false;
    finger_.tap(SceneProbe::screenCentre(next));
    // Set by hand, as no waitScene marks the ending; a play-again button that does not come is
    // then reported under the ending.
    scene_ = "DressUpScene (the ending)";
    clock_.wait(2);
    // Called while the ending is still on show, before the tap below leaves it. The listener is
    // optional.
    if (moment_) moment_("DressUpScene-ending");
    return tapPicture("5_EndScreen/buttonPlayAgain.png") && waitScene("MapScene");
}

bool StoryDriver::mapWithOnlyHomeOpen() {
    clock_.wait(0.5);
    // These are single looks without a wait, so the pause above has to cover the map's opening.
    // The first button missing or not grey ends the check and is named.
    if (!SceneProbe::firstByPicture("1_MapScene/Home/buttonHome.png")) return fail("home is not open");
    for (const char* grey : {"1_MapScene/Clinic/buttonGray.png", "1_MapScene/LaborRoom/buttonGray.png",
                             "1_MapScene/Nursery/buttonGray.png", "1_MapScene/BabyRoom/buttonGray.png"}) {
        if (!SceneProbe::firstByPicture(grey)) return fail(std::string("'") + grey + "' is not shown grey");
    }
    return true;
}
