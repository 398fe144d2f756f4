#pragma once

#include "battle/engine/chart/records/ChartRecord.h"

enum class eEnemyActionValue : int32_t { Id, Level };

/// A skill that the enemy uses, and what it shouts meanwhile.
struct st_enemy_action {
    static constexpr size_t TEXT_LIMIT = 63;

    /// Cuts a longer text at the last whole character within the limit.
    void setText(std::string_view shout);

    std::string text;
    int32_t id = 2001;
    int32_t level = 1;
    int32_t param = 0;
};

/// An enemy action written into a turn. The game's bosses take theirs from master tables instead.
class CInspEnemyActionInfo : public ChartRecord {
public:
    void init() { _action = {}; }
    void term() { init(); }
    void copy(const CInspEnemyActionInfo& other) { _action = other._action; }
    bool parse(const tinyxml2::XMLElement* element);

    int32_t getValue(eEnemyActionValue key, int32_t fallback = 0) const;
    bool setValue(eEnemyActionValue key, int32_t value);
    void setShoutStr(std::string_view shout) { _action.setText(shout); }
    /// Appends the action as one line of a chart.
    void outputScript(std::string* script) const;

private:
    st_enemy_action _action;
};
