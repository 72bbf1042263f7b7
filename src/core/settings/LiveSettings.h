#pragma once

// The settings the scene reads afresh on every tick. The settings window's controls are the live
// store; until it exists, or where there is none (the renderer, tests), PlainSettings stands in.
class LiveSettings {
  public:
    virtual ~LiveSettings() = default;
    virtual bool voiceOn() const = 0;
    virtual bool clockHidden() const = 0;
    virtual bool seasonFixed() const = 0;
    virtual int checkedSeason() const = 0; // 1 .. 4, or 0 when no season button is checked
};

// Plain values, starting at the settings window's stored defaults.
class PlainSettings final : public LiveSettings {
  public:
    bool voice = true;
    bool hideClock = false;
    bool fixSeason = false;
    int season = 1;

    bool voiceOn() const override { return voice; }
    bool clockHidden() const override { return hideClock; }
    bool seasonFixed() const override { return fixSeason; }
    int checkedSeason() const override { return season; }
};
