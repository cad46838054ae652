#include "engine/common/DrawListDiff.h"

#include <algorithm>

#include "engine/common/Texture.h"

namespace engine {

namespace {

// Render targets inside render targets, followed at most this deep (a recording that
// draws itself must not recurse for ever).
constexpr int kMaxStampDepth = 8;
// The longest common run of the differing middles is looked for when the table it takes
// stays this small; beyond, the whole middle counts as changed.
constexpr std::size_t kMaxMatchCells = std::size_t(1) << 16;

bool sameTransform(const AffineTransform& m, const AffineTransform& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

std::uint64_t stampAt(const Texture* texture, int depth) {
    std::uint64_t stamp = texture->getVersion();
    const DrawList* recording = texture->getRecordedCommands();
    if (!recording || depth >= kMaxStampDepth) return stamp;
    for (const DrawCommand& c : recording->commands())
        if (c.texture) stamp = std::max(stamp, stampAt(c.texture, depth + 1));
    return stamp;
}

// Walks the commands that draw, each with the clip it is drawn in.
template <typename Visit>
void eachDrawn(const DrawList& list, Visit&& visit) {
    struct Clip {
        float minX, minY, maxX, maxY;
    };
    std::vector<Clip> stack;
    const std::vector<DrawCommand>& commands = list.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawCommand::Kind::ClipPush) {
            Clip clip{c.clip.minX(), c.clip.minY(), c.clip.maxX(), c.clip.maxY()};
            if (!stack.empty()) {
                const Clip& o = stack.back();
                clip = {std::max(clip.minX, o.minX), std::max(clip.minY, o.minY), std::min(clip.maxX, o.maxX),
                        std::min(clip.maxY, o.maxY)};
            }
            stack.push_back(clip);
            continue;
        }
        if (c.kind == DrawCommand::Kind::ClipPop) {
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        DrawnCommand d;
        d.command = c;
        d.command.node = nullptr;  // who asked does not change the pixels
        if (c.texture) {
            d.serial = c.texture->getSerial();
            d.stamp = stampAt(c.texture, 0);
        }
        d.index = i;
        if (!stack.empty()) {
            d.clipped = true;
            d.clipMinX = stack.back().minX;
            d.clipMinY = stack.back().minY;
            d.clipMaxX = stack.back().maxX;
            d.clipMaxY = stack.back().maxY;
        }
        if (!visit(d)) return;
    }
}

}  // namespace

bool DrawnCommand::operator==(const DrawnCommand& o) const {
    const DrawCommand &a = command, &b = o.command;
    return a.kind == b.kind && a.texture == b.texture && serial == o.serial && stamp == o.stamp &&
           a.source == b.source && a.size == b.size && a.offset == b.offset && sameTransform(a.toWorld, b.toWorld) &&
           a.color == b.color && a.blend == b.blend && clipped == o.clipped &&
           (!clipped ||
            (clipMinX == o.clipMinX && clipMinY == o.clipMinY && clipMaxX == o.clipMaxX && clipMaxY == o.clipMaxY));
}

std::uint64_t DrawListDiff::contentStamp(const Texture* texture) { return texture ? stampAt(texture, 0) : 0; }

void DrawListDiff::forget() {
    drawn_.clear();
    removed_.clear();
    added_.clear();
    grewOnly_ = false;
}

bool DrawListDiff::sameAsKept(const DrawList& list) {
    // The common case first: the same commands as last time, found without copying them.
    std::size_t same = 0;
    bool differs = false;
    eachDrawn(list, [&](const DrawnCommand& d) {
        if (same >= drawn_.size() || !(d == drawn_[same])) {
            differs = true;
            return false;
        }
        // The position in the list may move (a clip command more or less) without any
        // pixel changing; it is kept up to date for grewOnly().
        drawn_[same].index = d.index;
        ++same;
        return true;
    });
    removed_.clear();
    added_.clear();
    grewOnly_ = false;
    return !differs && same == drawn_.size();
}

void DrawListDiff::flatten(const DrawList& list) {
    scratch_.clear();
    eachDrawn(list, [&](const DrawnCommand& d) {
        scratch_.push_back(d);
        return true;
    });
}

bool DrawListDiff::update(const DrawList& list) {
    if (sameAsKept(list)) return false;
    flatten(list);
    match(scratch_);
    drawn_.swap(scratch_);
    return !removed_.empty() || !added_.empty();
}

bool DrawListDiff::changed(const DrawList& list) {
    if (sameAsKept(list)) return false;
    flatten(list);
    drawn_.swap(scratch_);
    return true;
}

void DrawListDiff::match(const std::vector<DrawnCommand>& now) {
    const std::vector<DrawnCommand>& before = drawn_;
    removed_.clear();
    added_.clear();
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail, m = now.size() - head - tail;
    grewOnly_ = n == 0 && tail == 0 && m > 0;
    auto report = [&](std::vector<DrawnCommand>& side, const DrawnCommand& d, std::size_t rank) {
        side.push_back(d);
        side.back().rank = rank;
    };
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxMatchCells) {
        for (std::size_t i = 0; i < n; ++i) report(removed_, before[head + i], head);
        for (std::size_t j = 0; j < m; ++j) report(added_, now[head + j], head);
        return;
    }
    // The longest common run of the middles: run[i][j] for the middles from i and j on.
    std::vector<std::uint16_t> run((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return run[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = before[head + i] == now[head + j] ? std::uint16_t(at(i + 1, j + 1) + 1)
                                                         : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0, rank = head;
    while (i < n && j < m) {
        if (before[head + i] == now[head + j]) {
            ++i;
            ++j;
            ++rank;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            report(removed_, before[head + i++], rank);
        } else {
            report(added_, now[head + j++], rank);
        }
    }
    for (; i < n; ++i) report(removed_, before[head + i], rank);
    for (; j < m; ++j) report(added_, now[head + j], rank);
}

}  // namespace engine
