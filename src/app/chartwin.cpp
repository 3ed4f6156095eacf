#include "app/chartwin.h"

#include "platform/button.h"
#include "platform/errorbox.h"
#include "platform/fonts.h"

#include <QAreaSeries>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QShowEvent>
#include <QValueAxis>

TChartFrm* ChartFrm = nullptr;

namespace {

const QColor Teal(0, 128, 128);
const QColor Silver(192, 192, 192);
const QColor PaleYellow(255, 255, 128);

QValueAxis* NewAxis(double Max, int Ticks, const QString& Title)
{
    auto* Axis = new QValueAxis;
    Axis->setRange(0.0, Max);
    Axis->setTickCount(Ticks);
    Axis->setMinorTickCount(0);
    Axis->setLabelFormat(QStringLiteral("%d"));
    Axis->setTitleText(Title);
    Axis->setLabelsFont(platform::TahomaFont(11));
    Axis->setTitleFont(platform::TahomaFont(11));
    Axis->setLabelsBrush(Qt::black);
    Axis->setTitleBrush(Qt::black);
    Axis->setLinePen(QPen(Qt::gray, 1));
    Axis->setGridLinePen(QPen(QColor(208, 208, 208), 1));
    return Axis;
}

// The chart view fits its chart to the inside of its bevel: the view alone
// would size the chart to its outer size and cut the bevel's width off the
// chart's right and bottom.
class TChartView : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void resizeEvent(QResizeEvent* Event) override
    {
        QChartView::resizeEvent(Event);
        chart()->resize(viewport()->size());
        setSceneRect(chart()->geometry());
    }
};

}  // namespace

TChartFrm::TChartFrm(QWidget* Parent)
    : QWidget(Parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ChartFrm"));
    setWindowTitle(QStringLiteral("Daily Propagation"));
    setFont(platform::TahomaFont(11));
    setFixedSize(336, 293);
    move(2, 186);
    // A side window: its being open never keeps the program running once
    // the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    btnClose = new platform::TButton(QStringLiteral("Close"), this);
    btnClose->setGeometry(132, 260, 72, 24);
    btnClose->OnClick = [this] { btnCloseClick(); };

    auto* Plot = new QChart;
    Plot->setAnimationOptions(QChart::NoAnimation);
    Plot->setBackgroundBrush(Qt::white);
    Plot->setBackgroundRoundness(0);
    Plot->setDropShadowEnabled(false);
    Plot->setPlotAreaBackgroundBrush(Qt::white);
    Plot->setPlotAreaBackgroundVisible(true);
    Plot->setMargins(QMargins(2, 2, 2, 2));
    Plot->layout()->setContentsMargins(0, 0, 0, 0);
    Plot->setTitleFont(platform::TimesFont(12, true));
    Plot->setTitleBrush(Qt::black);
    Plot->setLocalizeNumbers(false);

    // The legend is one row under the plot; its own margins would make it
    // as tall as two.
    QLegend* Legend = Plot->legend();
    Legend->setAlignment(Qt::AlignBottom);
    Legend->layout()->setContentsMargins(2, 1, 2, 1);
    Legend->setBackgroundVisible(true);
    Legend->setBrush(PaleYellow);
    Legend->setPen(QPen(Qt::black, 1));
    Legend->setFont(platform::TahomaFont(11));
    Legend->setLabelColor(Qt::black);

    BottomAxis = NewAxis(24.0, 13, QStringLiteral("Time (UT)"));
    LeftAxis = NewAxis(42.0, 7, QStringLiteral("Frequency (MHz)"));
    Plot->addAxis(BottomAxis, Qt::AlignBottom);
    Plot->addAxis(LeftAxis, Qt::AlignLeft);

    // Added in drawing order: the MUF area and its line, then the LUF area
    // and its line over them.
    const auto AddCurve
        = [&](const QString& Title, const QColor& Fill, const QPen& Line, QLineSeries*& Upper) {
              Upper = new QLineSeries(this);
              Upper->setPen(Line);
              Upper->setPointsVisible(false);
              Upper->setPointLabelsVisible(false);
              auto* Area = new QAreaSeries(Upper);
              Area->setName(Title);
              Area->setBrush(Fill);
              Area->setPen(Qt::NoPen);
              Area->setPointsVisible(false);
              Area->setPointLabelsVisible(false);
              Plot->addSeries(Area);
              Area->attachAxis(BottomAxis);
              Area->attachAxis(LeftAxis);
              Plot->addSeries(Upper);
              Upper->attachAxis(BottomAxis);
              Upper->attachAxis(LeftAxis);
              for (QLegendMarker* Marker : Legend->markers(Upper))
                  Marker->setVisible(false);
              return Area;
          };
    Series1 = AddCurve(QStringLiteral("MUF"), Teal, QPen(QColor(255, 0, 0), 3), MufLine);
    Series3 = AddCurve(QStringLiteral("LUF"), Silver, QPen(Silver, 1), LufLine);

    Chart = new TChartView(Plot, this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setGeometry(8, 8, 320, 240);
    Chart->setRubberBand(QChartView::NoRubberBand);
    Chart->setInteractive(false);
    Chart->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Chart->setLineWidth(2);
    Chart->setBackgroundBrush(Qt::white);

    SetTitle({QStringLiteral("Click the map to display a propagation chart")});
}

void TChartFrm::SetTitle(const QStringList& Lines)
{
    TitleLines_ = Lines;
    // The chart writes its title as rich text: the names are escaped, so a
    // '<' or '&' in a call or a place name shows as typed.
    QStringList Escaped;
    for (const QString& Line : Lines)
        Escaped << Line.toHtmlEscaped();
    Chart->chart()->setTitle(Escaped.join(QStringLiteral("<br>")));
}

void TChartFrm::Refill(const TChartPoints& Points)
{
    SetTitle(Points.TitleLines);
    QList<QPointF> Muf, Luf;
    Muf.reserve(ChartPointCount);
    Luf.reserve(ChartPointCount);
    for (int i = 0; i < ChartPointCount; ++i) {
        Muf.append(QPointF(i, Points.MUF[i]));
        Luf.append(QPointF(i, Points.LUF[i]));
    }
    // One replace per curve: the chart recomputes each curve once, not once
    // per point.
    MufLine->replace(Muf);
    LufLine->replace(Luf);
}

void TChartFrm::FormShow()
{
    if (!ReadDXPoint || !OnShowChart)
        return;
    const TChartDXPoint DX = ReadDXPoint();
    if (DXPointSet(DX.Lat, DX.Long))
        OnShowChart();
}

void TChartFrm::btnCloseClick()
{
    close();
}

void TChartFrm::ShowOrRaise()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    show();
}

void TChartFrm::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // The window system repeats a show (after a restore from the task bar,
    // say) as a spontaneous event; only the program's own show refills.
    if (!Event->spontaneous())
        platform::Guarded([this] { FormShow(); });
}
