#pragma once

// What only the device knows: which stages, areas, events and possessions the player has been shown.

#include "data/json/Json.h"

/// The bits of the saved flags. Areas and events use the first four.
struct SaveFlags {
    enum Bit : int32_t {
        Visible = 0x1,
        Opened = 0x2,  ///< The map has played its opening.
        Seen = 0x4,
        ClearEffectEnd = 0x10,
        LastPlayed = 0x20,
        LiveStartCharagekiPlayed = 0x40,
        FirstStarPlayed = 0x80,  ///< The next two bits are the other stars.
    };

    static void set(int32_t& flags, int32_t bits, bool on) { flags = on ? flags | bits : flags & ~bits; }
    static bool all(int32_t flags, int32_t bits) { return (flags & bits) == bits; }
    static bool any(int32_t flags, int32_t bits) { return (flags & bits) != 0; }
};

struct StageSaveParam : private SaveFlags {
    int32_t stage_id = 0;
    int32_t lockFlag = 0;

    void init() { *this = {}; }
    void initForNewStageSetting(int32_t stageId);
    void initForDefaultOpenSetting(int32_t stageId);

    bool canShow() const { return any(lockFlag, Visible); }
    bool isOpend() const { return all(lockFlag, Visible | Opened); }
    bool canTouch() const { return any(lockFlag, Visible | Opened); }
    bool isNew() const { return !any(lockFlag, Seen); }
    bool isClearEffectEnd() const { return any(lockFlag, ClearEffectEnd); }
    bool isLastPlayed() const { return any(lockFlag, LastPlayed); }
    bool isLiveStartCharagekiPlayed() const { return any(lockFlag, LiveStartCharagekiPlayed); }
    int32_t getMissionStarPlayedCount() const;

    void setFlagVisible(bool on) { set(lockFlag, Visible, on); }
    void setFlagOpened(bool on) { set(lockFlag, Opened, on); }
    void setFlagNew(bool isNew) { set(lockFlag, Seen, !isNew); }
    void setFlagClearEffectEnd(bool on) { set(lockFlag, ClearEffectEnd, on); }
    void setFlagLastPlayed(bool on) { set(lockFlag, LastPlayed, on); }
    void setFlagLiveStartCharagekiPlayed(bool on) { set(lockFlag, LiveStartCharagekiPlayed, on); }
    void setMissionStarPlayedCount(int32_t count);

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stage_id, lockFlag); }
};

/// An area's flags, for each difficulty.
struct AreaSaveParam : private SaveFlags {
    int32_t id = 0;
    std::array<int32_t, 8> lockFlag{};

    void init() { *this = {}; }
    void initForNewStageSetting(int32_t areaId);

    bool canShow(int32_t difficulty) const { return any(lockFlag[_word(difficulty)], Visible); }
    bool isOpend(int32_t difficulty) const { return all(lockFlag[_word(difficulty)], Visible | Opened); }
    bool canTouch(int32_t difficulty) const { return any(lockFlag[_word(difficulty)], Visible | Opened); }
    bool isNew(int32_t difficulty) const { return !any(lockFlag[_word(difficulty)], Seen); }
    bool isClearEffectEnd(int32_t difficulty) const { return any(lockFlag[_word(difficulty)], ClearEffectEnd); }

    void setFlagVisible(bool on, int32_t difficulty) { set(lockFlag[_word(difficulty)], Visible, on); }
    void setFlagOpened(bool on, int32_t difficulty) { set(lockFlag[_word(difficulty)], Opened, on); }
    void setFlagNew(bool isNew, int32_t difficulty) { set(lockFlag[_word(difficulty)], Seen, !isNew); }
    void setFlagClearEffectEnd(bool on, int32_t difficulty) { set(lockFlag[_word(difficulty)], ClearEffectEnd, on); }

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, id, lockFlag); }

private:
    int32_t _word(int32_t difficulty) const
    {
        return difficulty > 0 && difficulty < std::ssize(lockFlag) ? difficulty : 0;
    }
};

struct EventSaveParam : private SaveFlags {
    explicit EventSaveParam(bool isNew = true) { setFlagNew(isNew); }

    int32_t flags = 0;

    bool isNew() const { return !any(flags, Seen); }
    void setFlagNew(bool isNew) { set(flags, Seen, !isNew); }

    void serialize(json::Archive& ar) { ar("f", flags); }
};

/// Whether a character, item or accessory has ever been held (h), and whether it has been shown since (c).
struct HistoryData {
    int8_t h = 0;
    int8_t c = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, h, c); }
};

/// A stage that is open on a fresh device.
struct StageDefaultOpenInfo {
    int32_t stage_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, stage_id); }
};
