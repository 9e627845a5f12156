// A Qt program as an application writes one: its own main window, the
// component's windows installed beside it, and QApplication::exec(). A form
// of the component comes and goes (the window system closes it, as a user
// does), then the program's window is closed, and exec() must return.
//
// Says "exec returned <status>, form shown <0|1>, window closed by the
// program <0|1>"; exit status 0 when exec() returned after the program
// closed its window and not before.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "framework/forms/application.h"
#include "framework/forms/form.h"
#include "framework/qt/qt_windows.h"

int main(int argc, char** argv) {
    using namespace trx;
    QApplication app(argc, argv);
    UseQtWindows();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stock list"));
    window.resize(320, 160);
    window.show();

    bool formShown = false;
    bool closedByProgram = false;
    QTimer::singleShot(0, &window, [&] {
        auto* form = NewForm<TForm>(Application());
        form->SetName("fmReport");
        form->SetCaption("Report");
        form->SetBounds(40, 30, 240, 120);
        form->Show();
        ProcessQtEvents();
        QWidget* shown = QtWidget(form);
        formShown = shown && shown->isVisible();
        if (shown) shown->close(); // the window system's close, handed to the form
        Application()->ProcessMessages();
        ProcessQtEvents();
        // Only now does the program close its own window.
        QTimer::singleShot(0, &window, [&] {
            closedByProgram = true;
            window.close();
        });
    });
    const int status = app.exec();
    std::printf("exec returned %d, form shown %d, window closed by the program %d\n", status, formShown ? 1 : 0,
                closedByProgram ? 1 : 0);
    ResetApplication();
    StopQtWindows();
    return status == 0 && formShown && closedByProgram ? 0 : 1;
}
