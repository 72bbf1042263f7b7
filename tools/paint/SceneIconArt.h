#pragma once

#include <QImage>

// The drawings of the scene's 32x32 masked icons. Each returns the finished picture; writing
// them out is paintSceneIcons' job.

// Two-frame animations alternate A and B on every scene tick.
enum class Frame { A, B };

// How far the walker's shadow reaches down the path: short at noon and at night, medium by
// day, long in the evening.
enum class ShadowLength { Short, Medium, Long };

QImage paintWalker(int hour, Frame frame);
// The walker on a 16x16 grid, for desktop icons too small for the 32x32 one.
QImage paintSmallWalker();
QImage paintShadow(ShadowLength length);
QImage paintSun(Frame frame);
QImage paintMoon(Frame frame);
QImage paintAirplane();
QImage paintUfo();
QImage paintCrow(Frame frame);
