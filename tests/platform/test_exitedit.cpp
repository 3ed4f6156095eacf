// Edit fields' exit events, buttons taking the focus before their click,
// plain-text labels and hints.
#include "test_print.h"

#include "platform/button.h"
#include "platform/exitedit.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/label.h"

#include <QDialog>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TButton;
using platform::TEdit;

namespace {

// A small dialog with two edits and a default button. The handlers write to one shared Log, so a
// test can check the order of events across the controls as well as their number.
struct Form {
    QDialog Window;
    // The controls start without a parent; adding them to the window's layout hands them to
    // Window, which deletes them with itself.
    TEdit* Lat = new TEdit;
    TEdit* Long = new TEdit;
    TButton* OK = new TButton("OK");
    std::vector<std::string> Log;
    Form()
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Lat);
        layout->addWidget(Long);
        layout->addWidget(OK);
        OK->setDefault(true);
        Lat->OnExit = [this] { Log.push_back("exit lat " + Lat->Text().toStdString()); };
        Long->OnEnter = [this] { Log.push_back("enter long"); };
        OK->OnClick = [this] { Log.push_back("click"); };
        Window.show();
        Window.activateWindow();
        // Widgets get keyboard focus just in an active window, so the wait must come before
        // setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Starting in Lat keeps Log empty: its handler runs on leaving, and Long has not been
        // entered yet.
        Lat->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(Lat->hasFocus());
    }
};

}  // namespace

TEST(ExitEdit, ExitRunsWhenFocusMovesToAnotherControl)
{
    Form f;
    QTest::keyClicks(f.Lat, "51.5");
    // Tab moves the focus on. The expected log also fixes the order: the edit being left reports
    // first, with its full text, and then the next one reports being entered.
    QTest::keyClick(f.Lat, Qt::Key_Tab);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"exit lat 51.5", "enter long"}));
    EXPECT_TRUE(f.Long->hasFocus());
}

TEST(ExitEdit, ButtonClickComesAfterTheExitHandler)
{
    Form f;
    QTest::keyClicks(f.Lat, "12");
    // The button must take the focus on the press, while the click follows on the release. This
    // lets the edit's exit handler finish its work before the click handler uses the value.
    QTest::mouseClick(f.OK, Qt::LeftButton, {}, f.OK->rect().center());
    EXPECT_EQ(f.Log, (std::vector<std::string>{"exit lat 12", "click"}));
    EXPECT_TRUE(f.OK->hasFocus());
}

TEST(ExitEdit, EnterPressesTheDefaultButtonWithoutAnExit)
{
    Form f;
    // Return reaches the dialog's default button without moving the focus, so a click handler can
    // run before the edit's exit handler has seen the typed text.
    QTest::keyClick(f.Lat, Qt::Key_Return);
    EXPECT_EQ(f.Log, std::vector<std::string>{"click"});
    EXPECT_TRUE(f.Lat->hasFocus());
}

TEST(ExitEdit, LosingTheWindowOrAPopupIsNoExit)
{
    Form f;
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // The event is sent directly with the wanted reason, so no real window change or popup is
        // needed.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(f.Lat, &out);
    }
    EXPECT_TRUE(f.Log.empty());
}

TEST(Label, CaptionIsPlainTextAndClickRuns)
{
    platform::TLabel label("Tom & Jerry <b>x</b>");
    label.show();
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.Caption(), "Tom & Jerry <b>x</b>");
    // An ampersand takes its own width: no mnemonic swallows it.
    platform::TLabel withAmp("A&B"), without("AB");
    withAmp.setFont(platform::TahomaFont());
    without.setFont(platform::TahomaFont());
    // Both labels use the same font, so the width can differ just by the ampersand. As a mnemonic
    // mark it would be hidden and the widths would be equal.
    EXPECT_GT(withAmp.sizeHint().width(), without.sizeHint().width());
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 1);
}

TEST(Hints, CarriageReturnBecomesALineBreak)
{
    EXPECT_EQ(platform::HintToToolTip("Relative signal strength\rof DX station"),
              "Relative signal strength\nof DX station");
    // A CR LF pair gives one line break, not two.
    EXPECT_EQ(platform::HintToToolTip("a\r\nb\rc"), "a\nb\nc");
    QWidget w;
    platform::SetHint(&w, "High power,\rgain antenna");
    EXPECT_EQ(w.toolTip(), "High power,\ngain antenna");
}

TEST(Hints, MarkupInAHintShowsAsItStands)
{
    // Catches a hint from a data file (a beacon's description) that looks
    // like markup being drawn as rich text: "<b>" vanished, the text went bold.
    for (const char* hint : {"DL0ABC (<b>Berlin</b>, JO62qm)", "<i>a\rb</i> & c"}) {
        const QString tip = platform::HintToToolTip(QString::fromLatin1(hint));
        QString shown = tip;
        // Qt makes the same check to choose between plain and rich text for a tooltip. Following
        // it here compares what the user would see, whether or not the hint was escaped.
        if (Qt::mightBeRichText(tip)) {
            QTextDocument doc;
            doc.setHtml(tip);
            shown = doc.toPlainText();
        }
        EXPECT_EQ(shown, QString::fromLatin1(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')))
            << hint;
    }
}

TEST(Fonts, PointSizesAtNinetySixDotsPerInch)
{
    // A point is 1/72 inch, so 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11, and 10
    // points are 13.33, rounded to 13.
    EXPECT_EQ(platform::PointsToPixels(8), 11);
    EXPECT_EQ(platform::PointsToPixels(10), 13);
    const QFont f = platform::TahomaFont(11, true);
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_TRUE(f.bold());
    // The family can be checked just where this font file is installed; pixel size and weight are
    // checked on every machine.
    if (QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) {
        EXPECT_TRUE(platform::LoadTahoma());
        EXPECT_EQ(QFontInfo(f).family(), "Tahoma");
    }
    EXPECT_EQ(QFontInfo(platform::TimesFont(16)).family(), "Liberation Serif");
}
