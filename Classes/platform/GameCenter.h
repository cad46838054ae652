// Google Play games through the host. Text answers stay valid until the same operation
// runs again.
#pragma once

class GameCenter {
public:
    static void login();
    static void signIn();
    static void signOut();
    static bool isSignedIn();
    static const char* getUserEmailAddress();
    static const char* getUserGPAuthToken();
    static bool showAchievements();
    static bool showScores();
    static void postAchievement(const char* id, int value);
    static void postScore(const char* board, int score);
    static void clearAllAchievements();
    static void clearAllScores();
    static bool isGameInstalled(const char* packageName);
};
