/*
 * Presents message boxes through a static Java method; the lambda keeps its own copy of the class
 * path and ignores the call's answer.
 */
#include "engine/host/HostMessageBox.h"

#include "engine/host/Host.h"
#include "engine/services/MessageBox.h"

namespace engine {

void HostMessageBox::install(const std::string& classPath) {
    MessageBox::setPresenter([classPath](const std::string& title, const std::string& text) {
        Host::current().callStaticVoid(classPath, kShowMethod.name, kShowMethod.signature, {title, text});
    });
}

void HostMessageBox::uninstall() { MessageBox::setPresenter(nullptr); }

}  // namespace engine
