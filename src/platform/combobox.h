// Drop-down list with no free text (the month list). ItemIndex is -1 while
// nothing is selected, also after the items are filled in. Setting ItemIndex
// in code runs no handler; a selection the user makes (mouse or keyboard)
// that changes the index runs OnChange.
#pragma once

#include "platform/widgetevents.h"

#include <QComboBox>
#include <QStringList>

namespace platform {

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    // Replaces the items; nothing is selected afterwards. Runs no handler.
    void SetItems(const QStringList& items);
    int ItemCount() const { return count(); }
    QString Item(int index) const { return itemText(index); }

    int ItemIndex() const { return currentIndex(); }
    // An index outside 0..ItemCount()-1 selects nothing. Runs no handler.
    void SetItemIndex(int index);

    // The selected item's text, empty while nothing is selected.
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;

protected:
    // The wheel reaches the focused control only, so scrolling the window
    // never changes the selection by accident.
    void wheelEvent(QWheelEvent* event) override;

private:
    int FSettingInCode = 0;
};

}  // namespace platform
