// What changed between one frame's draw list and the next: a back end keeps one of these
// per target it draws, hands it each list, and learns whether anything differs at all
// (nothing: the frame need not be drawn or shown again) and which commands are gone or
// new since (their boxes are all that needs drawing again).
//
// Commands are compared by value together with what their picture shows: the texture's
// identity and a content stamp (the newest version in its recording, for a render target
// with render targets in it), and the clip they are drawn in (the intersection of the
// clip stack, in window points). The previous list's textures may be gone by the next
// frame: they are kept as numbers and never dereferenced. Commands that are equal in
// both lists are matched in order (the common start and end first, then the longest
// common run of the rest while that stays cheap); every command left unmatched on
// either side is reported. Drawing only the reported commands' boxes again, with the
// whole new list clipped to them, gives the frame a full redraw would give: every pixel
// outside them is touched by the same commands in the same order in both lists.
//
// Main thread only (the textures' stamps are read where they are drawn).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/common/DrawList.h"

namespace engine {

// One drawing command as it was compared (clips are folded into each command's `clip`).
struct DrawnCommand {
    DrawCommand command;       // command.texture is an identity only: never dereferenced
    std::uint64_t serial = 0;  // of the texture, 0 without one
    std::uint64_t stamp = 0;   // contentStamp() of the texture when compared
    bool clipped = false;      // drawn inside the clip below
    // The clip's edges in window points (y up): the innermost of the stack's, each as the
    // stack's rectangles give it, so a back end rounds them as it rounds the rectangles.
    float clipMinX = 0, clipMinY = 0, clipMaxX = 0, clipMaxY = 0;
    std::size_t index = 0;  // position in its list's commands
    // For a reported command: how many commands both lists share come before it in its list.
    // A gone and a new command of the same rank stand in the same place between the shared
    // ones, so one that draws what the other drew changes no pixel.
    std::size_t rank = 0;
    bool operator==(const DrawnCommand& o) const;
};

class DrawListDiff {
public:
    // Compares `list` with the list given last time (nothing, the first time or after
    // forget(): every command is new) and keeps it for the next call. True when they differ.
    bool update(const DrawList& list);
    // The same answer, and the list kept the same way, without working out which commands
    // differ: removed() and added() are left empty. For a back end that redraws a changed
    // frame whole.
    bool changed(const DrawList& list);
    // The next update() compares with an empty list.
    void forget();

    // From the last update(): the previous list's commands that are not in the new one,
    // and the new list's commands that were not in the previous one.
    const std::vector<DrawnCommand>& removed() const { return removed_; }
    const std::vector<DrawnCommand>& added() const { return added_; }
    // True when the new list is the previous one with commands appended (nothing removed,
    // something added at the end): drawing only the appended commands, in the clips open
    // where they stand, brings a target of the previous list up to the new one.
    bool grewOnly() const { return grewOnly_; }
    // The commands compared last time (without their clip commands).
    const std::vector<DrawnCommand>& drawn() const { return drawn_; }

    // What the texture shows, as a number that changes whenever it does: its version, or
    // for a render target the newest version among it and everything its recording draws.
    static std::uint64_t contentStamp(const Texture* texture);

private:
    // True, with nothing reported, when the list draws what the kept one drew.
    bool sameAsKept(const DrawList& list);
    // The list's drawing commands, each with its clip, into scratch_.
    void flatten(const DrawList& list);
    void match(const std::vector<DrawnCommand>& now);

    std::vector<DrawnCommand> drawn_;
    std::vector<DrawnCommand> scratch_;
    std::vector<DrawnCommand> removed_;
    std::vector<DrawnCommand> added_;
    bool grewOnly_ = false;
};

}  // namespace engine
