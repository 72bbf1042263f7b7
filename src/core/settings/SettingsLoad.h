#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Where load settings puts what it reads from set.DATA. The switch and season lines may leave
// their control as it is: they then hand over no value.
class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;
    virtual void applyVoiceAllowed(std::optional<bool> checked) = 0;
    virtual void applyClockHidden(std::optional<bool> checked) = 0;
    virtual void applySeasonFixed(std::optional<bool> checked) = 0;
    virtual void applySeason(std::optional<int> season) = 0;
    virtual void applySceneLeft(int left) = 0;
    virtual void applySceneTop(int top) = 0;
    virtual void applyFrameColour(int colourValue) = 0;
    virtual void applyNotifyHour(const QString &hour) = 0;
    virtual void applyNotifyMinute(const QString &minute) = 0;
    virtual void applyDateLabel(const QString &label) = 0;
    virtual void applyNotifyState(const QString &state) = 0;
};

// Takes line 0, applies it, then line 1, and so on to line 12, each applied before the next is
// taken. A missing line or a line that is not a number ends the load with its error, and what
// was applied before it stays applied.
void applySettingsLines(const QStringList &lines, QDate today, SettingsTarget &target);
