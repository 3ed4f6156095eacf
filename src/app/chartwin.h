// The daily chart window ChartFrm: a small window that stays on top of the
// others, hidden from start until the main window's "Show Chart" button shows
// it. The chart it carries is drawn by the main window's UpdateChart.
#pragma once

#include <QWidget>

namespace platform {
class TButton;
}

class TChartFrm : public QWidget {
    Q_OBJECT

public:
    explicit TChartFrm(QWidget* Parent = nullptr);

    platform::TButton* btnClose;

    // Closes the window, which hides it; its content stays.
    void btnCloseClick();
};

// The one chart window of the program (null until created).
extern TChartFrm* ChartFrm;
