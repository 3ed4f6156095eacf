// Check box: OnClick for every change of state, from code or from the user.
#include "test_print.h"

#include "platform/checkbox.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::TCheckBox;

TEST(CheckBox, CodeRunsClickOnlyWhenTheStateChanges)
{
    // A new box starts unchecked, so the first SetChecked(false) below is no change and must leave
    // the count at 0.
    TCheckBox box("Auto Update");
    int clicks = 0;
    bool stateInHandler = false;
    box.OnClick = [&] {
        ++clicks;
        // Reading the box from inside its own handler shows that the new state is already stored
        // when OnClick runs.
        stateInHandler = box.Checked();
    };
    box.SetChecked(false);
    EXPECT_EQ(clicks, 0);
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stateInHandler);
    box.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(stateInHandler);
}

TEST(CheckBox, UserClickTogglesAndRunsClick)
{
    TCheckBox box("Beacons");
    box.show();
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // QTest presses and releases at the centre, so the toggle comes from the widget's mouse
    // handling and not from SetChecked.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}
