#include "platform/GameCenter.h"

#include <string>

#include "platform/HostBridge.h"

namespace {
constexpr const char* kClass = HostClasses::kGameCenter;
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

void GameCenter::login() { HostBridge::callVoid(kClass, "login", "()V"); }
void GameCenter::signIn() { HostBridge::callVoid(kClass, "signIn", "()V"); }
void GameCenter::signOut() { HostBridge::callVoid(kClass, "signOut", "()V"); }
bool GameCenter::isSignedIn() { return HostBridge::callBool(kClass, "isSignedIn", "()Z"); }

const char* GameCenter::getUserEmailAddress() {
    static std::string buffer;
    return HostBridge::callString(kClass, "getUserEmailAddress", "()Ljava/lang/String;", buffer);
}

const char* GameCenter::getUserGPAuthToken() {
    static std::string buffer;
    return HostBridge::callString(kClass, "getUserGPAuthToken", "()Ljava/lang/String;", buffer);
}

bool GameCenter::showAchievements() { return HostBridge::callBool(kClass, "showAchievements", "()Z"); }
bool GameCenter::showScores() { return HostBridge::callBool(kClass, "showScores", "()Z"); }

void GameCenter::postAchievement(const char* id, int value) {
    HostBridge::callVoid(kClass, "postAchievement", "(Ljava/lang/String;I)V", {text(id), value});
}

void GameCenter::postScore(const char* board, int score) {
    HostBridge::callVoid(kClass, "postScore", "(Ljava/lang/String;I)V", {text(board), score});
}

void GameCenter::clearAllAchievements() { HostBridge::callVoid(kClass, "clearAllAchievements", "()V"); }
void GameCenter::clearAllScores() { HostBridge::callVoid(kClass, "clearAllScores", "()V"); }

bool GameCenter::isGameInstalled(const char* packageName) {
    return HostBridge::callBool(kClass, "isApplicationInstalled", "(Ljava/lang/String;)Z", {text(packageName)});
}
