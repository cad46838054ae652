/*
 * Passes each request to one static host method named in HostMethods, through HostBridge. It keeps
 * no sign-in state, so isSignedIn() asks the host anew each time.
 */
#include "platform/GameCenter.h"

#include <string>

#include "platform/HostBridge.h"
#include "platform/HostMethods.h"

namespace {
// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

void GameCenter::login() { HostBridge::callVoid(HostMethods::kLogin); }
void GameCenter::signIn() { HostBridge::callVoid(HostMethods::kSignIn); }
void GameCenter::signOut() { HostBridge::callVoid(HostMethods::kSignOut); }
bool GameCenter::isSignedIn() { return HostBridge::callBool(HostMethods::kIsSignedIn); }

// The buffer is static so the pointer outlives the call, and separate from the token's so neither
// answer overwrites the other. A missing answer is a single space, not null or empty.
const char* GameCenter::getUserEmailAddress() {
    static std::string buffer;
    return HostBridge::callString(HostMethods::kUserEmail, buffer);
}

const char* GameCenter::getUserGPAuthToken() {
    static std::string buffer;
    return HostBridge::callString(HostMethods::kUserToken, buffer);
}

bool GameCenter::showAchievements() { return HostBridge::callBool(HostMethods::kShowAchievements); }
bool GameCenter::showScores() { return HostBridge::callBool(HostMethods::kShowScores); }

void GameCenter::postAchievement(const char* id, int value) {
    HostBridge::callVoid(HostMethods::kPostAchievement, {text(id), value});
}

void GameCenter::postScore(const char* board, int score) {
    HostBridge::callVoid(HostMethods::kPostScore, {text(board), score});
}

void GameCenter::clearAllAchievements() { HostBridge::callVoid(HostMethods::kClearAchievements); }
void GameCenter::clearAllScores() { HostBridge::callVoid(HostMethods::kClearScores); }

// False can also mean that the host gave no answer.
bool GameCenter::isGameInstalled(const char* packageName) {
    return HostBridge::callBool(HostMethods::kGameInstalled, {text(packageName)});
}
