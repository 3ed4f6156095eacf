// Push button with a click handler.
#pragma once

#include "platform/widgetevents.h"

#include <QPushButton>

namespace platform {

// Push button that takes the focus on a mouse press (before the click), so
// the exit handlers of the control it takes it from run first.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString& caption = QString(), QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};

}  // namespace platform
