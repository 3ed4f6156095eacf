// Check box whose OnClick runs for every change of its state: a user click,
// the space bar, and SetChecked from code when the state differs (setting the
// state it already has runs nothing).
#pragma once

#include "platform/widgetevents.h"

#include <QCheckBox>

namespace platform {

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick;
};

}  // namespace platform
