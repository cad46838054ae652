/*
 * Tells whether a draw list would look different from the last one recorded, by comparing commands
 * field by field and textures by serial and contents key. differs both answers and records: after
 * it returns true, the same list and frame key yield false until forget is called.
 */
#include "engine/render/gles/GlFrameChange.h"

#include "engine/common/Texture.h"

namespace engine {

namespace {

// Render targets nest at most this deep, as the renderers draw them.
constexpr int kMaxNesting = 4;

std::uint64_t mix(std::uint64_t key, std::uint64_t value) { return (key ^ value) * 0x100000001b3ull + 0x9e3779b9u; }

// Folds in the textures used by recorded commands, recursively and in order; the depth limit also
// ends the recursion if targets refer to each other.
std::uint64_t keyOf(const Texture* texture, int depth) {
    if (!texture) return 0;
    std::uint64_t key = mix(texture->getSerial(), texture->getVersion());
    const DrawList* recorded = texture->getRecordedCommands();
    if (!recorded || depth >= kMaxNesting) return key;
    for (const DrawCommand& c : recorded->commands()) key = mix(key, keyOf(c.texture, depth + 1));
    return key;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.texture == b.texture && sameRect(a.source, b.source) && a.size.width == b.size.width &&
           a.size.height == b.size.height && a.offset.x == b.offset.x && a.offset.y == b.offset.y &&
           sameTransform(a.toWorld, b.toWorld) && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.blend == b.blend && sameRect(a.clip, b.clip);
}

}  // namespace

std::uint64_t GlFrameChange::contentsKey(const Texture* texture) { return keyOf(texture, 0); }

bool GlFrameChange::differs(const DrawList& list, std::uint64_t frameKey) {
    const std::vector<DrawCommand>& commands = list.commands();
    bool changed = !valid_ || frameKey != frameKey_ || commands.size() != last_.size();
    // last_[i] is in range because a size mismatch has already set changed.
    for (std::size_t i = 0; i < commands.size() && !changed; ++i) {
        const Seen& seen = last_[i];
        const DrawCommand& c = commands[i];
        // Equal pointers are not enough: a new texture may reuse a freed one's address, which the
        // serial reveals. The stored texture pointer is only compared, never dereferenced.
        changed = !sameCommand(c, seen.command) ||
                  (c.texture && (c.texture->getSerial() != seen.serial || contentsKey(c.texture) != seen.contents));
    }
    if (!changed) return false;
    last_.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Seen& seen = last_[i];
        seen.command = commands[i];
        // The node takes no part in the comparison, so no pointer to it is kept.
        seen.command.node = nullptr;
        seen.serial = commands[i].texture ? commands[i].texture->getSerial() : 0;
        seen.contents = contentsKey(commands[i].texture);
    }
    frameKey_ = frameKey;
    valid_ = true;
    return true;
}

void GlFrameChange::forget() {
    // Clearing the list alone would not do: an empty list would then match it and count as
    // unchanged.
    valid_ = false;
    last_.clear();
}

}  // namespace engine
