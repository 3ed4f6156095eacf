// The main window's layout: every control at its place, with its range,
// font, colours and hint, and the handlers wired to the controls.
#include "app/main.h"

#include "app/core/about.h"
#include "app/core/beacons.h"
#include "app/stringhl.h"
#include "model/prop.h"
#include "platform/button.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/errorbox.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QFrame>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

namespace {

// Creates the controls at fixed pixel positions with their starting ranges and values, then ties
// their events to the window's handlers. Small helpers make or place one control, BuildLayout uses
// them from the top row down, and WireHandlers follows. The constructor keeps that order and runs
// FormCreate last, so the starting values here reach none of the window's handlers, while values
// read from the settings can. Objects made with new get a Qt parent, which deletes them. Siblings
// made later lie above earlier ones, and the Info page and the map panel depend on that.
template <class T>
T* Place(T* Widget, int Left, int Top, int Width, int Height)
{
    Widget->setGeometry(Left, Top, Width, Height);
    return Widget;
}

// Sizes the label to its caption in the font it has at that moment. A caller that changes the font
// afterwards must call adjustSize again, as the two Info headings do.
platform::TLabel* NewLabel(QWidget* Parent, const QString& Caption, int Left, int Top)
{
    auto* Label = new platform::TLabel(Caption, Parent);
    Label->adjustSize();
    Label->move(Left, Top);
    return Label;
}

platform::TSpinEdit* NewSpinEdit(QWidget* Parent, int Min, int Max, int Value, int Left, int Top,
                                 int Width)
{
    auto* Edit = Place(new platform::TSpinEdit(Parent), Left, Top, Width, 21);
    // The range goes in before the value, so that a value such as the year 1999 is held against
    // its own limits, 1995..2009, and not against those the control starts with.
    Edit->SetRange(Min, Max);
    Edit->SetValue(Value);
    return Edit;
}

QColor WhiteText(QWidget* Widget)
{
    // Works on a copy of the palette and replaces one role, so the other colours stay. Qt hands
    // the role down to child widgets, so white on a panel also reaches labels inside it that set
    // no colour of their own.
    QPalette P = Widget->palette();
    P.setColor(QPalette::WindowText, Qt::white);
    Widget->setPalette(P);
    return Qt::white;
}

// A style whose tabs keep a smaller margin around their captions.
class TCompactTabStyle : public QProxyStyle {
public:
    // Takes the base style by name, which makes a fresh instance. Passing the pointer would hand
    // ownership of a style that other widgets may share to this proxy. The parent is set because
    // QWidget::setStyle does not take ownership.
    TCompactTabStyle(QStyle* Base, QObject* Owner)
        : QProxyStyle(Base->name())
    {
        setParent(Owner);
    }
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override
    {
        // The space is the total added to a tab's width, so 14 leaves about 7 pixels on either
        // side of the caption. Other metrics come from the base style.
        if (Metric == PM_TabBarTabHSpace)
            return 14;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};

// The date and time the picker holds until the settings are read:
// 14 December 1999 12:00.
constexpr double kInitialDateTime = 36508.5;

}  // namespace

void TPropMain::BuildLayout()
{
    setObjectName(QStringLiteral("PropMain"));
    setWindowTitle(QStringLiteral("Korvel"));
    setWindowIcon(QIcon(QStringLiteral(":/korvel.png")));
    setFont(platform::TahomaFont(11));
    // The coordinates below keep a margin of 8 pixels: the buttons, tab strip and meter end at x =
    // 659 of 667, the bottom row at y = 448 of 456. A change of size means moving them too.
    setFixedSize(667, 456);  // client area; fixed border, never rescaled

    // Row 1: date, time and the two clock-following switches.
    Label1 = NewLabel(this, QStringLiteral("Date:"), 8, 12);
    seDay = NewSpinEdit(this, 1, 31, 30, 40, 8, 44);
    cbMonth = Place(new platform::TComboBox(this), 88, 8, 88, 21);
    // The order is fixed: handlers and settings use ItemIndex() + 1 as the month, so December at
    // index 11 becomes 12. No month is selected here, and ReadDateAndTime counts on that while it
    // sets the day and year.
    cbMonth->SetItems({QStringLiteral("January"), QStringLiteral("February"),
                       QStringLiteral("March"), QStringLiteral("April"), QStringLiteral("May"),
                       QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
                       QStringLiteral("September"), QStringLiteral("October"),
                       QStringLiteral("November"), QStringLiteral("December")});
    seYear = NewSpinEdit(this, 1995, 2009, 1999, 180, 8, 56);
    Label3 = NewLabel(this, QStringLiteral("Time:"), 244, 12);
    dtTime = Place(new platform::TDateTimePicker(this), 274, 8, 56, 21);
    dtTime->SetDateTime(kInitialDateTime);
    Label5 = NewLabel(this, QStringLiteral("UT"), 334, 12);
    cbAuto = Place(new platform::TCheckBox(QStringLiteral("Auto Update"), this), 356, 10, 86, 17);
    platform::SetHint(cbAuto, QStringLiteral("Update the display every minute"));
    cbBeacons = Place(new platform::TCheckBox(QStringLiteral("Beacons"), this), 446, 10, 70, 17);
    platform::SetHint(cbBeacons, QStringLiteral("Show IARU beacons"));

    // Row 2: solar and geomagnetic values and the long-path switch.
    Label2 = NewLabel(this, QStringLiteral("Solar Flux:"), 8, 40);
    seFlux = NewSpinEdit(this, 60, 400, 165, 64, 36, 52);
    Label6 = NewLabel(this, QStringLiteral("SSN:"), 124, 40);
    // Flux 165 and sunspot number 0 do not match yet, since no handler links them at this point.
    // ReadSolarAndGeomagnetic sets the flux and computes the sunspot number from it.
    seSSN = NewSpinEdit(this, 0, 250, 0, 150, 36, 52);
    Label4 = NewLabel(this, QStringLiteral("A Index:"), 210, 40);
    seAIndex = NewSpinEdit(this, 0, 200, 0, 256, 36, 52);
    Label19 = NewLabel(this, QStringLiteral("K Index:"), 316, 40);
    seKIndex = NewSpinEdit(this, 0, 9, 0, 362, 36, 44);
    cbLongPath = Place(new platform::TCheckBox(QStringLiteral("Long Path"), this), 446, 38, 72, 17);
    platform::SetHint(cbLongPath, QStringLiteral("Show long path propagation"));

    // Station rating and the two buttons.
    tbStn = Place(new platform::TTrackBar(this), 519, 2, 22, 60);
    tbStn->SetRange(1, 10);
    tbStn->SetPosition(10);
    // Qt's default page step of 10 would cross the whole range of 1..10 in one go.
    tbStn->setPageStep(1);
    tbStn->SetTickFrequency(5);
    platform::SetHint(tbStn, QStringLiteral("Compensate display for station capabilities"));
    Label7 = NewLabel(this, QStringLiteral("DXer"), 543, 4);
    platform::SetHint(Label7, QStringLiteral("High power, gain antenna"));
    Label8 = NewLabel(this, QStringLiteral("Average"), 543, 25);
    platform::SetHint(Label8, QStringLiteral("Medium power, dipole or vertical"));
    Label9 = NewLabel(this, QStringLiteral("Basic"), 543, 46);
    platform::SetHint(Label9, QStringLiteral("Low power, compromise antenna"));
    btnHome = Place(new platform::TButton(QStringLiteral("Set Home"), this), 587, 6, 72, 24);
    platform::SetHint(btnHome, QStringLiteral("Set your home location"));
    btnChart = Place(new platform::TButton(QStringLiteral("Show Chart"), this), 587, 34, 72, 24);
    platform::SetHint(
        btnChart,
        QStringLiteral("Display chart of usable frequencies for selected path throughout the day"));

    // Tab strip; the page under the tabs holds the Info page and, above it,
    // the map panel.
    Bands = Place(new platform::TTabControl(this), 8, 64, 651, 360);
    // The settings file keeps the index of the selected tab, not its caption: "14.0" is 5 and
    // "Info" is 14. Inserting or reordering tabs makes a saved index select a different one.
    Bands->SetTabs({QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("5.0"),
                    QStringLiteral("7.0"), QStringLiteral("10.1"), QStringLiteral("14.0"),
                    QStringLiteral("18.1"), QStringLiteral("21.0"), QStringLiteral("24.9"),
                    QStringLiteral("28.0"), QStringLiteral("MUF"), QStringLiteral("F2 Crit"),
                    QStringLiteral("E Crit"), QStringLiteral("LUF"), QStringLiteral("Info")});
    // Narrow tabs, so that all fifteen fit the strip's width.
    Bands->TabBar()->setStyle(new TCompactTabStyle(Bands->TabBar()->style(), Bands));
    QWidget* Page = Bands->Page();

    Label10 = NewLabel(Page, QStringLiteral("About Korvel"), 8, 6);
    Label10->setFont(platform::TahomaFont(platform::PointsToPixels(10), true));
    Label10->adjustSize();
    // The text arrives only in FormShow, so the label gets a fixed area with word wrap instead of
    // a size taken from its caption.
    Label11 = Place(new platform::TLabel(QString(), Page), 8, 26, 449, 289);
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgInfo = new platform::TImage(Page);
    imgInfo->SetPicture(QImage(QStringLiteral(":/info.png")));
    imgInfo->move(474, 8);
    lbInfoHeading = NewLabel(Page, QStringLiteral("The Korvel project"), 474, 166);
    lbInfoHeading->setFont(platform::TahomaFont(11, true));
    lbInfoHeading->adjustSize();
    lbInfoText
        = Place(new platform::TLabel(
                    QStringLiteral(
                        "Korvel is free software, written and looked after by the Korvel project "
                        "for radio amateurs everywhere. It is licensed under the GNU General "
                        "Public License, version 3 or later."),
                    Page),
                474, 184, 160, 100);
    lbInfoText->setWordWrap(true);
    lbInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made after the Info labels and picture, so it lies above them. It spans x 8..640 and y
    // 4..321 of the page, while the About text ends at y 315.
    Panel1 = Place(new QFrame(Page), 8, 4, 632, 317);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setFont(platform::TahomaFont(11, true));  // the band maps' prefix font
    WhiteText(Panel1);
    // Without a filled background the Info page's controls would show through the panel wherever
    // the map does not cover it.
    Panel1->setAutoFillBackground(true);
    Map = new platform::TImage(Panel1);
    Map->setObjectName(QStringLiteral("Map"));
    // The panel's frame line takes one pixel on each side, so 632 x 317 leaves exactly 630 x 315
    // for the map.
    Map->setGeometry(1, 1, 630, 315);
    Map->setCursor(Qt::CrossCursor);
    // The read-out under the map follows the pointer with no button held.
    Map->setMouseTracking(true);
    GFont = new platform::TLabel(QStringLiteral("GFont"), Panel1);
    // Set explicitly, because the label would otherwise inherit the bold font of Panel1.
    GFont->setFont(platform::TahomaFont(11, false));  // the contour labels' font
    WhiteText(GFont);
    GFont->hide();
    const QImage BeaconPicture(QStringLiteral(":/beacon.png"));
    // BeaconIcons has 18 entries, so BeaconCount must not exceed that. The index also picks the
    // default hint, which ties icon i to hint i. Icons start hidden in the corner; FormCreate
    // passes them on to ReadBeacons.
    for (int i = 0; i < BeaconCount; ++i) {
        BeaconIcons[i] = new platform::TImage(Panel1);
        BeaconIcons[i]->setObjectName(QStringLiteral("Beacon%1").arg(i));
        BeaconIcons[i]->SetPicture(BeaconPicture);
        BeaconIcons[i]->setGeometry(0, 0, 16, 16);
        platform::SetHint(BeaconIcons[i], BeaconDefaultHints[i]);
        BeaconIcons[i]->hide();
        BeaconIcons[i]->raise();
    }
    // Between the map panel and the page's bottom frame.
    lbMousePos = Place(new platform::TLabel(QString(), Page), 8, 323, 632, 13);

    // Paths starting with ":/" resolve only once the resources are registered, which is why the
    // constructor calls InitKorvelResources before this method.
    MapBitmap = QImage(QStringLiteral(":/daymap.png"));
    GrayBitmap = QImage(QStringLiteral(":/nightmap.png"));
    if (MapBitmap.isNull()) {
        // The built-in map is missing only in a broken build; keep the
        // geometry the map's all the same.
        MapBitmap = QImage(630, 315, QImage::Format_RGB32);
        // A QImage made from a size has uninitialised pixels, so it must be filled before it is
        // shown.
        MapBitmap.fill(Qt::black);
    }

    // Status panel and meter.
    Panel2 = Place(new QFrame(this), 8, 428, 553, 20);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);
    Status = Place(new platform::TLabel(QString::fromLatin1(kVersionLine), Panel2), 4, 3, 545, 14);
    // The caption is also the address that lbURLClick opens, so changing the text changes the
    // link. The other link shows a plain word and opens a constant instead.
    lbURL = new platform::TLabel(QString::fromLatin1(kHomePageURL), Panel2);
    lbURL->setFont(platform::TahomaFont(11));
    lbURL->SetLinkStyle();
    lbURL->adjustSize();
    // Needs the width from adjustSize just above. The right edge lands on x = 548 whatever the
    // text: a label 100 pixels wide starts at 448.
    lbURL->move(553 - 5 - lbURL->width(), 3);
    lbURL2 = new platform::TLabel(QStringLiteral("Status"), Panel2);
    lbURL2->setFont(platform::TahomaFont(11));
    lbURL2->SetLinkStyle();
    lbURL2->adjustSize();
    lbURL2->move(553 - 5 - lbURL2->width(), 3);
    // Both links end at the same x and would overlap, so the home page link starts visible and
    // this one hidden. BeaconStep sets the visibility of both.
    lbURL2->hide();

    SMeter = Place(new platform::TLEDMeter(this), 565, 428, 94, 20);
    platform::SetHint(SMeter, QStringLiteral("Relative signal strength of DX station"));
    // The digit count and the maximum are both 13, so one unit of position stands for one digit.
    // Change them together, and keep the colour starts 9 and 11 rising within that range.
    SMeter->SetNumDigits(13);
    SMeter->SetMin(0);
    SMeter->SetMax(13);
    SMeter->SetPosition(0);
    SMeter->SetDirection(platform::TMeterDirection::mdRight);
    SMeter->SetColorLED1(QColor(0, 255, 0));
    SMeter->SetStartColor2(9);
    SMeter->SetColorLED2(QColor(255, 255, 0));
    SMeter->SetStartColor3(11);
    SMeter->SetColorLED3(QColor(255, 0, 0));
    SMeter->SetLEDContrast(6);
    SMeter->SetColorSeperator(QColor(0, 0, 0));
    SMeter->SetSingleLED(false);
    SMeter->SetBevelStyle(platform::TBevelStyle::bvLowered);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Only the interval is set here; FormShow starts the timer. FormCreate processes pending
    // events before WorkBitmap exists, so a timer already running could tick into a half-prepared
    // window.
    Timer->setInterval(1000);

    StringHolder = new TStringHolder(this);
    StringHolder->SetStrings(AboutLines());

    // The model reads the station rating at every path prediction.
    SetStationRating(tbStn->Position());
}

// Must run after BuildLayout, which creates the controls, and before FormCreate, whose steps rely
// on live handlers: a new day runs the date rule, and a new K index brings the A index along.
void TPropMain::WireHandlers()
{
    seDay->OnChange = [this] { DateChange(); };
    cbMonth->OnChange = [this] { DateChange(); };
    seYear->OnChange = [this] { DateChange(); };
    // Merely entering the time field switches off Auto Update and Beacons, before anything is
    // typed.
    dtTime->OnEnter = [this] { dtTimeEnter(); };
    cbAuto->OnClick = [this] { cbAutoClick(); };
    cbBeacons->OnClick = [this] { cbBeaconsClick(); };
    // These four end in PairChanged. The value it writes into the partner field comes back through
    // the same hooks and is dropped there, which stops the pair from chasing itself.
    seFlux->OnChange = [this] { seFluxChange(); };
    seSSN->OnChange = [this] { seSSNChange(); };
    seAIndex->OnChange = [this] { seAIndexChange(); };
    seKIndex->OnChange = [this] { seKIndexChange(); };
    lbURL->OnClick = [this] { lbURLClick(); };
    lbURL2->OnClick = [this] { lbURL2Click(); };
    Bands->OnChange = [this] { BandsChange(); };
    btnHome->OnClick = [this] { btnHomeClick(); };
    btnChart->OnClick = [this] { btnChartClick(); };
    Map->OnMouseMove
        = [this](Qt::KeyboardModifiers Shift, int X, int Y) { MapMouseMove(Shift, X, Y); };
    Map->OnMouseUp = [this](Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
        MapMouseUp(Button, Shift, X, Y);
    };
    // This is a plain Qt signal, not one of the platform's own hooks, so it brings its own guard;
    // an exception must not escape into Qt's event loop. Passing the window as context ends the
    // connection with it.
    connect(Timer, &QTimer::timeout, this, [this] { platform::Guarded([this] { TimerTimer(); }); });
    // Keep the model's rating in step with the slider, whoever moves it.
    tbStn->OnChange = [this] { SetStationRating(tbStn->Position()); };
}
