#pragma once

// Who places the scene window: the window manager, which moves it at a press in its upper half
// and keeps it above and on every workspace as asked; or the clock itself, with the window out
// of the window manager's hands, where that window manager would not do as asked.
enum class ScenePlacing { ByWindowManager, ByItself };
