#pragma once

#include "ui/nodes/TNodeObject.h"
#include "ui/steps/StepMachine.h"

#include <utility>
#include <vector>

class LogInBonusIcon;
struct LoginBonusGroup;
struct LoginBonusReward;

namespace engine {
class Text;
class Timeline;
}  // namespace engine

/// The card of ten days of a login bonus, with the reward that the card leads up to, and its change to the next
/// ten days.
class LogInBonusSheet : public TNodeObject<LogInBonusSheet> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/31_loginbonus/ui_31_sheetanimation.csb";
    static constexpr const char* NODE_NAME_TEXT_FEATURE_TITLE = "madama/pq_text";
    static constexpr const char* NODE_NAME_TEXT_FEATURE_DATE = "madama/10";
    static constexpr const char* NODE_NAME_NODE_FEATURE_ICON = "madama/pq_icon";
    static constexpr const char* NODE_NAME_NODE_ICON_FORMAT = "itemsheet/pq_icon%02d";
    static constexpr const char* NODE_NAME_TEXT_DAY_FORMAT = "itemsheet/number/%d";
    static constexpr const char* NODE_NAME_TEXT_DETAIL = "madama/pq_text2";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_DETAIL = "madama/textwindow";
    static constexpr const char* ANIMATION_NAME_STOP = "stop";
    static constexpr const char* ANIMATION_NAME_OUT = "out";
    static constexpr const char* ANIMATION_NAME_IN = "in";
    static constexpr int32_t DAYS_PER_SHEET = 10;
    static constexpr int32_t FLASH_FRAME = 200;

    enum class State : int32_t { Idle, Out, In, Flash, Done };

    void setup(engine::Node* node, int32_t group, int32_t detailGroup, int32_t day);
    /// Shows the ten days from `start`; today counts as stamped only with `stampToday`.
    void renew(int32_t start, bool stampToday);
    void executeUpdate(float dt);
    /// Jumps to the picture that the animations end on.
    void skip();
    void playSheetShiftAnimation();
    void playStampAnimation();
    bool isPlayingSheetShiftAnimation() const { return _steps.state() >= State::Out && _steps.state() <= State::Flash; }
    bool isPlayingTargetIconAnimation() const;
    bool isNeedSheetShift() const { return _needShift; }
    bool isFlashFrame() const;
    /// Starts looking where a list sorted by day has it.
    static const LoginBonusGroup* findTargetDataByDay(const std::vector<const LoginBonusGroup*>& days, int32_t day);

    /// The first day of the card that holds today.
    static int32_t sheetStartOf(int32_t day) { return (day - 1) / DAYS_PER_SHEET * DAYS_PER_SHEET + 1; }
    State getState() const { return _steps.state(); }
    int32_t getTodayIndex() const { return _todayIndex; }
    int32_t getFeaturedIndex() const { return _featuredIndex; }
    int32_t getStartDay() const { return _start; }
    LogInBonusIcon* getIcon(size_t index) const { return index < _slots.size() ? _slots[index].first : nullptr; }

private:
    void _runStep(State state);

    std::vector<std::pair<LogInBonusIcon*, engine::Text*>> _slots;
    LogInBonusIcon* _featured = nullptr;
    engine::Text* _featuredTitle = nullptr;
    engine::Text* _featuredDay = nullptr;
    engine::Text* _detail = nullptr;
    engine::Node* _detailWindow = nullptr;
    engine::Timeline* _timeline = nullptr;
    ui::StepMachine<State> _steps{State::Idle};
    int32_t _todayIndex = -1;
    int32_t _featuredIndex = -1;
    int32_t _group = 0;
    int32_t _detailGroup = 0;
    int32_t _day = 0;
    int32_t _start = 1;
    bool _needShift = false;
};
