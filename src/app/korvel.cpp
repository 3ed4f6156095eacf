// Korvel: HF propagation on a lit world map.
//
// Start-up order: the model's constants hold from program load (they are
// compile-time constants, and the station rating starts at the slider's
// design-time value); then the application object; then the main window,
// whose creation reads the settings, the command line, the place list and
// the beacon list; then the chart window; then the location dialog, which
// fills its list from the place table; then the message loop, which ends when
// the main window closes.
#include "app/chartwin.h"
#include "app/locndlg.h"
#include "app/main.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    platform::LoadTahoma();

    // QApplication has taken out the arguments that are its own.
    QStringList Arguments;
    for (int i = 1; i < argc; ++i)
        Arguments << QString::fromLocal8Bit(argv[i]);

    PropMain = new TPropMain(QCoreApplication::applicationDirPath(), Arguments);
    ChartFrm = new TChartFrm();
    auto* Dialog = new TLocnDialog(PropMain);

    QObject::connect(PropMain, &TPropMain::Closed, &App, &QCoreApplication::quit);
    PropMain->show();
    const int Result = QApplication::exec();

    delete Dialog;
    delete ChartFrm;
    ChartFrm = nullptr;
    delete PropMain;
    return Result;
}
