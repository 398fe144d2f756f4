#pragma once

#include "ui/nodes/TNodeObject.h"

#include <map>

namespace engine {
class Sprite;
}

enum class eEffectiveIconEvent : int32_t { Live = 1, Advent = 2, Battle = 3 };

/// Numbered by the master data; a higher one is a greater bonus.
using eEffectiveIconGrade = int32_t;

enum eEffectiveIconSize : int32_t { EffectiveIconSize_Small = 1, EffectiveIconSize_Large = 2 };

/// A set of the events whose marks are wanted.
enum eEffectiveIconEnableFlag : int32_t {
    EffectiveIconEnable_None = 0,
    EffectiveIconEnable_Live = 2,
    EffectiveIconEnable_Advent = 4,
    EffectiveIconEnable_Battle = 8,
    EffectiveIconEnable_All = -1,
};

/// The mark of a character that has a bonus in a running event. The marks of several events take turns.
class EffectiveIcon : public TNodeObject<EffectiveIcon> {
public:
    /// Draws into the sprite or, given null, into a child of its own. Also brings the shared table up to date.
    void initialize(engine::Sprite* sprite);
    void setup(int32_t unitId, eEffectiveIconSize size, eEffectiveIconEnableFlag events);
    /// The host calls it every frame.
    void renew(float dt);

    static bool needsUpdateEffectiveIconTable();
    /// Does nothing while the table is up to date.
    static void createEffectiveIconTable();
    /// Of two grades for one character and event, the higher stays.
    static void addElementToEffectiveIconTable(int32_t baseUnitId, eEffectiveIconEvent event,
                                               eEffectiveIconGrade grade);
    static bool getEffectiveGradeFromUbidAndEventType(int32_t baseUnitId, eEffectiveIconEvent event,
                                                      eEffectiveIconGrade* grade);

private:
    static void _addEventBonuses();
    static void _addSeasonBonuses();

    static inline std::map<int32_t, std::map<eEffectiveIconEvent, eEffectiveIconGrade>> _effectiveIconTable;
    static inline bool _isCreateTable = false;
    static inline bool _isOpenedEvent = false;
    static inline bool _isOpenedBattle = false;
    static inline int64_t _createUnixTime = 0;

    engine::Ref<engine::Sprite> _sprite;
    std::vector<int32_t> _iconIds;
    float _seconds = 0;
    std::optional<size_t> _shown;
};
