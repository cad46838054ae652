/*
 * Files each frame's milliseconds under a scene, either as a steady frame or as part of a change,
 * and works out the figures only when they are asked for. A frame is judged against the one
 * recorded before it through last_ and lastWasTransition_, so frames must be recorded in the order
 * they ran. The figures follow order_ and look each name up in scenes_, and slot adds a new name
 * to both.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>

#include "SceneCatalog.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Scene.h"

namespace {

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 0: for 10 values, p 0.5 gives ceil(5) - 1 = 4, the fifth
    // smallest, and p 0.99 gives ceil(9.9) - 1 = 9, the largest.
    const std::size_t rank = std::size_t(std::ceil(p * double(values.size()))) - 1;
    return values[std::min(rank, values.size() - 1)];
}

}  // namespace

FrameTimes::Scene& FrameTimes::slot(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        order_.push_back(name);
        it = scenes_.emplace(name, Scene()).first;
    }
    return it->second;
}

void FrameTimes::record(const engine::Scene* running, double milliseconds) {
    if (!running) return;
    const bool transition = running->isTransition();
    const engine::Scene* arriving =
        transition ? static_cast<const engine::TransitionScene*>(running)->getInScene() : running;
    // Returning here leaves last_ and lastWasTransition_ alone, so the next frame is compared with
    // the last one recorded.
    if (!arriving) return;
    // The first frame after a transition (or a plain switch) still belongs to the change.
    const bool change = transition || lastWasTransition_ || (last_ && running != last_);
    Scene& s = slot(SceneCatalog::nameOf(arriving));
    (change ? s.changes : s.frames).push_back(milliseconds);
    last_ = running;
    lastWasTransition_ = transition;
}

std::vector<std::pair<std::string, FrameTimes::Figures>> FrameTimes::figures() const {
    std::vector<std::pair<std::string, Figures>> out;
    for (const std::string& name : order_) {
        const Scene& s = scenes_.at(name);
        Figures f;
        // Steady frames only: a scene seen only during changes still gets a row, with 0 here.
        f.frames = s.frames.size();
        f.median = percentile(s.frames, 0.5);
        f.p99 = percentile(s.frames, 0.99);
        f.worst = s.frames.empty() ? 0 : *std::max_element(s.frames.begin(), s.frames.end());
        f.changeWorst = s.changes.empty() ? 0 : *std::max_element(s.changes.begin(), s.changes.end());
        out.emplace_back(name, f);
    }
    return out;
}

void FrameTimes::print(std::FILE* out) const {
    std::fprintf(out,
                 "brimble: frame times in ms (from the end of the frame before: input, logic, rendering; in a window, "
                 "presenting)\n");
    std::fprintf(out, "%-22s %7s %8s %8s %8s %14s\n", "scene", "frames", "median", "p99", "worst", "change, worst");
    for (const auto& [name, f] : figures()) {
        std::fprintf(out, "%-22s %7zu %8.3f %8.3f %8.3f %14.3f\n", name.c_str(), f.frames, f.median, f.p99, f.worst,
                     f.changeWorst);
    }
}
