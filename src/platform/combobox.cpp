/*
 * Keeps selection changes made by code silent: the setters raise FSettingInCode around their
 * QComboBox calls, and the currentIndexChanged handler runs OnChange only while that counter is
 * zero.
 */
#include "platform/combobox.h"

#include <QWheelEvent>

namespace platform {

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (FSettingInCode == 0)
            RunHandler(OnChange);
    });
}

void TComboBox::SetItems(const QStringList& items)
{
    ++FSettingInCode;
    clear();
    addItems(items);
    setCurrentIndex(-1);  // QComboBox selects the first item added
    --FSettingInCode;
}

void TComboBox::SetItemIndex(int index)
{
    ++FSettingInCode;
    // With 12 items, both 12 and -5 become -1, which clears the selection.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    --FSettingInCode;
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

}  // namespace platform
