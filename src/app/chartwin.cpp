#include "app/chartwin.h"

#include "platform/button.h"
#include "platform/fonts.h"

TChartFrm* ChartFrm = nullptr;

TChartFrm::TChartFrm(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ChartFrm"));
    setWindowTitle(QStringLiteral("Daily Propagation"));
    setFont(platform::TahomaFont(11));
    setFixedSize(336, 293);
    move(2, 186);

    btnClose = new platform::TButton(QStringLiteral("Close"), this);
    btnClose->setGeometry(132, 260, 72, 24);
    btnClose->OnClick = [this] { btnCloseClick(); };
}

void TChartFrm::btnCloseClick()
{
    close();
}
