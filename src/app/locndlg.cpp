#include "app/locndlg.h"

TLocnDialog::TLocnDialog(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("LocnDialog"));
    setWindowTitle(QStringLiteral("Select Home Location"));
    setFixedSize(242, 166);
}
