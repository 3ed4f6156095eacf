// The location dialog, shared by the home button and the map's right click.
#pragma once

#include "app/core/locator.h"

#include <QDialog>

class TLocnDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLocnDialog(QWidget* Parent = nullptr);
};
