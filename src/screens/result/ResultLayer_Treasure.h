#pragma once

#include "net/responses/ResponseDropList.h"
#include "screens/result/ResultLayer_Base.h"

class ResultIconNode;

/// The drops of the end-of-stage answer, each with whose it was and why, in the order the treasure page opens them.
class ResultPreData_Treasure : public ResultPagePreData {
public:
    static constexpr const char* DROP_LISTS[] = {"drop_list",      "noise_drop_list", "speed_drop_list",
                                                 "luck_drop_list", "host_drop_list",  "mvp_drop_list"};

    struct DropWork : engine::Object {
        ResponseDropList drop;
        int32_t playerIndex = 0;  ///< 1 to 4 in the room, 0 for nobody's
        bool isLuck = false;
        bool isSpeed = false;
        bool isHost = false;
        bool isMvp = false;
        bool isRare = false;
        ResultItemData item;
        engine::Ref<ResultIconNode> icon;

        void init(const ResponseDropList& record, int32_t player, bool luck, bool speed, bool host, bool mvp);
        int32_t calcSortScore() const;
        /// Makes the icon once; false when none can be made.
        bool createIcon();
    };

    static ResultPreData_Treasure* create();
    bool initWork(const ResultSettingData* setting);
    /// False when the text is empty or could not be read whole; what was read before an error is kept.
    bool analysisJson(const ResultSettingData* setting, const std::string& text);
    void pushDropWork(const ResultSettingData* setting, const ResponseDropList* record, int32_t playerIndex, bool luck,
                      bool speed, bool host, bool mvp);
    void sortDropWork();
    std::vector<ResultItemData*> getRewardList() override;

    std::vector<engine::Ref<DropWork>>& getDrops() { return _drops; }

    /// The drop's place in the room: 1 + the first of the four that has its owner, else 0.
    static int32_t auid2idx(const std::array<int32_t, 4>& roomUsers, int32_t referenceId);

private:
    std::vector<engine::Ref<DropWork>> _drops;
};

/// Every drop of the stage as a closed box in a grid of five, opened one after another.
class ResultLayer_Treasure : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Treasure.csb";
    static constexpr int32_t COLUMNS = 5;

    static bool checkShowPage(const ResultSettingData* setting);
    static ResultPagePreData* makePreData(ResultSettingData* setting);
    /// The height of the grid's inner container for that many boxes.
    static float containerHeight(int32_t count, float firstY, float rowStep, float viewHeight);

    void setup(ResultSettingData* setting, ResultPagePreData* preData);
    ResultPreData_Treasure* getPreData() const { return _preData.get(); }

private:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    bool _setDirectionNextStep() override;
    bool _isDirectionFinished() const override;

    /// The page's presentation: the drops open, then the button is enabled.
    enum class Direction : int32_t { Drops, Button, Done };
    Direction _direction = Direction::Drops;
    engine::Ref<ResultPreData_Treasure> _preData;
};
