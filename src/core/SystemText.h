#pragma once

#include <QString>

// The system's own words for an errno value, in Japanese like the messages around them where the
// system has its Japanese messages, otherwise in its plain words.
QString systemText(int error);
