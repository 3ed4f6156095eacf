// Tab strip with one page shared by all tabs: the tabs only select, the page
// below them stays the same widget (whatever sits on it is redrawn by the
// program for the selected tab). Selecting a tab in code runs nothing; the
// user's change of tab runs OnChange after the new tab is selected.
#pragma once

#include "platform/widgetevents.h"

#include <QStringList>
#include <QWidget>

class QTabBar;
class QFrame;

namespace platform {

class TTabControl : public QWidget {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent = nullptr);

    // Replaces the tabs; the first one is selected. Runs no handler.
    void SetTabs(const QStringList& captions);
    int TabCount() const;
    QString TabCaption(int index) const;

    int TabIndex() const;
    // An index outside 0..TabCount()-1 changes nothing. Runs no handler.
    void SetTabIndex(int index);

    // The shared page under the tabs: parent for the widgets it shows.
    QWidget* Page() const;
    QTabBar* TabBar() const { return FTabBar; }

    TNotifyEvent OnChange;

private:
    QTabBar* FTabBar;
    QFrame* FPage;
    int FSettingInCode = 0;
};

}  // namespace platform
