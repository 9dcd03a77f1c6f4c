/*
 * Creates the single QApplication, or adopts one that already exists, and pumps its events on
 * request.
 */
#include "platform/app.h"

#include <QApplication>

namespace platform {

namespace {
QApplication* g_app = nullptr;
}

void platform_init(int& argc, char** argv) {
    if (g_app || QCoreApplication::instance()) {
        // The cast gives null for a non-widget application, and platform_ready then stays false.
        g_app = qobject_cast<QApplication*>(QCoreApplication::instance());
        return;
    }
    g_app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

bool platform_ready() { return g_app != nullptr; }

void process_system_events() {
    if (g_app) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace platform
