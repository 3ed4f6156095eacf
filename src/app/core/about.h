// The texts of the Info page and the status panel.
#pragma once

#include <QStringList>

// The status panel's version line and home page link.
extern const char kVersionLine[];
extern const char kHomePageURL[];
// The nine lines of the About text.
QStringList AboutLines();
