#pragma once

#include "platform/SoundClip.h"

// What sounds in place of a sound file that is missing or cannot be read: a short, soft beep of
// our own, so that a missing sound folder still gives an audible announcement rhythm.
SoundClip defaultAlert();
