// One run of the desktop player, from its parsed options to its exit code: reads the
// script, opens the journal and the writable folder, installs the desktop host, watches
// the game (log lines, sounds, scene changes) into the journal, launches the game, opens
// the window and the speakers when there is a display, then lets the story, the monkey or
// the script drive the clock until the run is over, and tidies up.
//
// The session owns everything it opens (journal, recorder, window, speakers, the
// temporary data folder); the host it installs is owned by engine::Host, and the session
// keeps a plain pointer to it for the rest of the run. Main thread only; one per process.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdReport.h"
#include "FrameClock.h"
#include "FrameTimes.h"
#include "HostReporter.h"
#include "Journal.h"
#include "PlayerOptions.h"
#include "ScreenRecorder.h"
#include "ScriptReader.h"
#include "TransferPacer.h"
#include "engine/desktop/DesktopAudio.h"
#include "engine/desktop/DesktopWindow.h"
#include "launch/GameApplication.h"

class DesktopHost;
class Finger;
class MonkeyDriver;

class PlayerSession {
public:
    explicit PlayerSession(const PlayerOptions& options);
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // 0 when the run is over, 1 when the story stopped, 2 for bad input (printed).
    int run();

private:
    // Each returns false after printing why the run cannot go on (exit 2).
    bool checkPaths();
    bool readInput();
    bool openFolders();
    bool installHost();
    bool openOutputs();
    // True once the window is open: with a display, unless told to run headless.
    bool openWindow();

    void watchGame();
    void launch();
    double timeLimit() const;
    void afterFrame();
    void afterFrameOutputs();
    void takeDueScreenshots();
    // A screenshot labelled `label` (with --screenshots), journalled.
    void shoot(const std::string& label);
    int drive();
    void play(const ScriptCommand& command, Finger& finger);
    void playHost(const HostCommand& command);
    // For the commands that change what the host answers: true once changed.
    bool changeAnswer(const HostCommand& command);
    void printVisits(const MonkeyDriver& monkey) const;
    void finish();

    const PlayerOptions& options_;
    Script script_;
    LaunchConfig config_;
    Journal journal_;
    std::string temporaryData_;
    DesktopHost* host_ = nullptr;  // owned by engine::Host once installed
    HostReporter reporter_;
    TransferPacer pacer_;
    std::optional<FrameClock> clock_;
    ScreenRecorder recorder_;
    engine::DesktopWindow window_;
    engine::DesktopAudio audio_;

    // A scene change is journalled with the stage it starts at; its live-object count
    // and screenshot wait for the frame to finish (the old scene's release, the fade's end).
    bool countObjects_ = false;
    double shotDue_ = -1;
    std::string shotLabel_;
    std::vector<double> shotsAt_;
    // Told every scene change, while a driver wants to know.
    std::function<void(const std::string&)> sceneWatcher_;
    std::chrono::steady_clock::time_point started_;
    // --frame-times: each frame's wall time, from the end of the one before.
    FrameTimes frameTimes_;
    AdReport adReport_;
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};
