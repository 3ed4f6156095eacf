// Korvel: HF propagation on a lit world map.
//
// Start-up order: the model's constants hold from program load (they are
// compile-time constants, and the station rating starts at 10); then the application object; then
// the main window, whose creation reads the settings, the command line, the place list and the
// beacon list; then the chart window; then the location dialog, which fills its list from the place
// table; then the message loop, which ends when the main window closes.
#include "app/chartwin.h"
#include "app/core/settings.h"
#include "app/locndlg.h"
#include "app/main.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // Counted as the user typed them, before the application object takes
    // out the toolkit's own options.
    const TCommandLine CommandLine = TCommandLine::FromArgv(argc, argv);
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    platform::LoadTahoma();

    PropMain = new TPropMain(QCoreApplication::applicationDirPath(), CommandLine);
    ChartFrm = new TChartFrm();
    ConnectChartWindow(*PropMain, *ChartFrm);
    LocnDialog = new TLocnDialog(PropMain);

    QObject::connect(PropMain, &TPropMain::Closed, &App, &QCoreApplication::quit);
    PropMain->show();
    const int Result = QApplication::exec();

    delete LocnDialog;
    LocnDialog = nullptr;
    delete ChartFrm;
    ChartFrm = nullptr;
    delete PropMain;
    return Result;
}
