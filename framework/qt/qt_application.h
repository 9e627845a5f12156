// The Qt application object that painting, fonts and printing need.
#pragma once

#include "tabrix_config.h"

namespace trx {

// Makes sure a Qt application object exists: the application's own when it
// made one, else one created here and kept for the life of the process (an
// application that wants its own must make it before anything prints).
// Without a display (no DISPLAY or WAYLAND_DISPLAY, and no QT_QPA_PLATFORM
// given) Qt runs on its offscreen platform. Raises EInvalidOperation when
// the application made only a non-graphical QCoreApplication. Drawing
// (the printer canvas, the windows) needs it; text files, export files
// and fast printer text do not.
TRX_API void EnsureQtApplication();

// True when a graphical Qt application object (a QGuiApplication or a
// QApplication) exists: fonts can be measured.
bool QtGuiApplicationExists();

// A Qt application object of any kind while the scope lives: the
// process's own, else a QCoreApplication made for the scope and taken down
// with it. For Qt's print support, which needs an application object but
// no graphics, so that a console program gets no graphical one for it.
class TQtCoreScope {
public:
    TQtCoreScope();
    ~TQtCoreScope();
    TQtCoreScope(const TQtCoreScope&) = delete;
    TQtCoreScope& operator=(const TQtCoreScope&) = delete;

private:
    void* own_ = nullptr; // the QCoreApplication made here
};

} // namespace trx
