/*
 * Records and logs each box before the presenter runs, so a presenter that reads shown() already
 * finds its own box there.
 */
#include "engine/services/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Built on first use, so show() works even when called while other statics are being initialised.
std::vector<MessageBox::Shown>& boxes() {
    static std::vector<MessageBox::Shown> list;
    return list;
}

MessageBox::Presenter& presenter() {
    static MessageBox::Presenter shown;
    return shown;
}
}  // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
    boxes().push_back({title, text});
    logLine("MessageBox: " + title + ": " + text);
    if (presenter()) presenter()(title, text);
}

void MessageBox::setPresenter(Presenter shown) { presenter() = std::move(shown); }

const std::vector<MessageBox::Shown>& MessageBox::shown() { return boxes(); }

}  // namespace engine
