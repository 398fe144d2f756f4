/*
 * Turns the drops in the answer to the stage's end into a sorted grid of icons and reveals them.
 * The data class reads the lists, wraps each record in a DropWork and sorts them; _initWork then
 * makes the icons and discards drops that cannot have one. _createBaseCSB places the icons and
 * uses them unchecked, so it relies on that clean-up having run. The direction goes from the drops
 * to the OK button to done.
 */
#include "screens/result/ResultLayer_Treasure.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ResultIconNode.h"
#include "ui/lists/ListGrid.h"

#include <algorithm>

using namespace engine;
using namespace engine::act;

namespace {

constexpr int32_t ROOM_PLACES = 4;
constexpr int32_t SPEAKER = 9001;

/// The boxes' grid keeps a row's room when there are none.
ui::ListGrid boxGrid(ui::ListGrid grid)
{
    grid.leastRows = 1;
    return grid;
}

enum eDropFlag : uint8_t { FLAG_NONE = 0, FLAG_SPEED = 1, FLAG_LUCK = 2, FLAG_HOST = 4, FLAG_MVP = 8 };

/// What each list says of its drops: whether they have an owner, and why they were given.
struct DropListKind {
    const char* name;
    bool hasOwner;
    uint8_t flags;
};

// The order matters for drops with equal sort scores: the sort is stable, so they stay in the
// order of these lists. Noise drops have no owner and get player 0.
constexpr DropListKind LISTS[] = {
    {"drop_list", true, FLAG_NONE},      {"noise_drop_list", false, FLAG_NONE}, {"speed_drop_list", true, FLAG_SPEED},
    {"luck_drop_list", true, FLAG_LUCK}, {"host_drop_list", true, FLAG_HOST},   {"mvp_drop_list", true, FLAG_MVP},
};

std::array<int32_t, ROOM_PLACES> roomUsersOf(const ResultSettingData* setting)
{
    return ResultLayer_Base::roomAccountUserIds(setting);
}

}  // namespace

// The drops

void ResultPreData_Treasure::DropWork::init(const ResponseDropList& record, int32_t player, bool luck, bool speed,
                                            bool host, bool mvp)
{
    drop = record;
    playerIndex = player;
    isLuck = luck;
    isSpeed = speed;
    isHost = host;
    isMvp = mvp;
    isRare = record.is_rare != 0;
    // The item points at this object's own copy of the record, so it is good only as long as this
    // DropWork lives.
    item = {.dropRecord = &drop};
}

int32_t ResultPreData_Treasure::DropWork::calcSortScore() const
{
    // Players 1 to 4 start from 40000 down to 10000, and a drop without an owner from 0. A lucky
    // drop of player 2 scores 30000 - 1000 = 29000, after that player's plain drops but ahead of
    // player 3's 20000.
    int32_t score = playerIndex >= 1 ? (5 - playerIndex) * 10000 : 0;
    // Lifts MVP drops above all others, since the highest score without it is 40000. The
    // deductions below add up to 1111 at most, too little to cross the 10000 between two players.
    if (isMvp)
        score += 100000;
    if (isHost)
        score -= 10;
    if (isSpeed)
        score -= 100;
    if (isLuck)
        score -= 1000;
    if (isRare)
        score -= 1;
    return score;
}

bool ResultPreData_Treasure::DropWork::createIcon()
{
    if (icon)
        return true;
    Ref<ResultIconNode> made = ResultIconNode::create();
    // A drop whose own icon cannot be set up gets a fresh node of type 0 and id 0 with the same
    // number. If that fails too, the answer is false and _initWork removes the drop.
    if (!made->setup(item.getType(), item.getID(), item.getNum(), item.isNew, isRare, true)) {
        made = ResultIconNode::create();
        if (!made->setup(0, 0, item.getNum(), item.isNew, isRare, true))
            return false;
    }
    made->setLabelStatus(playerIndex, isLuck, isSpeed, isHost, isMvp);
    icon = made;
    return true;
}

ResultPreData_Treasure* ResultPreData_Treasure::create()
{
    return make<ResultPreData_Treasure>();
}

bool ResultPreData_Treasure::initWork(const ResultSettingData* setting)
{
    return analysisJson(setting, setting ? setting->endStageResponse : std::string());
}

// Gives the owner's place in the room, counted from 1, or 0 for none. In a room of {70, 80, 0, 0},
// 80 gives 2 and 90 gives 0. Id 0 is answered first, as it would otherwise match an empty place
// and give 3.
int32_t ResultPreData_Treasure::auid2idx(const std::array<int32_t, 4>& roomUsers, int32_t referenceId)
{
    if (referenceId == 0)
        return 0;
    const auto found = std::ranges::find(roomUsers, referenceId);
    return found == roomUsers.end() ? 0 : static_cast<int32_t>(found - roomUsers.begin()) + 1;
}

bool ResultPreData_Treasure::analysisJson(const ResultSettingData* setting, const std::string& text)
{
    if (text.empty())
        return false;
    const std::array<int32_t, ROOM_PLACES> users = roomUsersOf(setting);
    struct Read {
        ResponseDropList record;
        int32_t player;
        uint8_t flags;
    };
    // Kept outside the attempt, so records read before a failure still become drops, even though
    // the method then reports that the answer was not read whole.
    std::vector<Read> read;
    const bool isWhole = json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        for (const DropListKind& list : LISTS) {
            const json::Value drops = root.find(list.name);
            // A list that is absent or not an array is passed over, and the others are still read.
            if (!drops.isArray())
                continue;
            for (const json::Value drop : drops.elements()) {
                ResponseDropList record;
                drop.readInto(record);
                read.push_back({record, list.hasOwner ? auid2idx(users, record.reference_id) : 0, list.flags});
            }
        }
    });
    for (const Read& entry : read)
        pushDropWork(setting, &entry.record, entry.player, entry.flags & FLAG_LUCK, entry.flags & FLAG_SPEED,
                     entry.flags & FLAG_HOST, entry.flags & FLAG_MVP);
    sortDropWork();
    return isWhole;
}

void ResultPreData_Treasure::pushDropWork(const ResultSettingData*, const ResponseDropList* record, int32_t playerIndex,
                                          bool luck, bool speed, bool host, bool mvp)
{
    if (!record)
        return;
    auto* work = make<DropWork>();
    work->init(*record, playerIndex, luck, speed, host, mvp);
    _drops.emplace_back(work);
}

void ResultPreData_Treasure::sortDropWork()
{
    // The greatest score comes first.
    std::ranges::stable_sort(_drops, std::greater<>(), [](const Ref<DropWork>& work) { return work->calcSortScore(); });
}

// The pointers lead into the DropWork objects and hold only while those live; _initWork lets go of
// the ones without an icon.
std::vector<ResultItemData*> ResultPreData_Treasure::getRewardList()
{
    std::vector<ResultItemData*> list;
    for (const Ref<DropWork>& work : _drops)
        list.push_back(&work->item);
    return list;
}

// The page

bool ResultLayer_Treasure::checkShowPage(const ResultSettingData* setting)
{
    // Reads the answer into data of its own, released on return. The page's data is made
    // separately by makePreData. What decides is whether there are drops, not whether the answer
    // was read whole.
    const Ref<ResultPreData_Treasure> preData = ResultPreData_Treasure::create();
    preData->initWork(setting);
    return !preData->getDrops().empty();
}

ResultPagePreData* ResultLayer_Treasure::makePreData(ResultSettingData* setting)
{
    ResultPreData_Treasure* preData = ResultPreData_Treasure::create();
    preData->initWork(setting);
    return preData;
}

float ResultLayer_Treasure::containerHeight(int32_t count, float firstY, float rowStep, float viewHeight)
{
    return boxGrid(ui::sampleGrid(Vec2(0, firstY), Vec2(0, rowStep), COLUMNS)).lengthFor(count, viewHeight);
}

void ResultLayer_Treasure::setup(ResultSettingData* setting, ResultPagePreData* preData)
{
    _preData = dynamic_cast<ResultPreData_Treasure*>(preData);
    ResultLayer_Base::setup(setting);
}

void ResultLayer_Treasure::_initWork()
{
    if (!_preData)
        return;
    std::erase_if(_preData->getDrops(),
                  [](const Ref<ResultPreData_Treasure::DropWork>& work) { return !work->createIcon(); });
}

Node* ResultLayer_Treasure::_createBaseCSB()
{
    Node* root = LayoutCache::createNode(CSB_FILE_NAME);
    if (!root)
        return nullptr;
    const ui::Element layout(root);
    root->setPosition(GameApp::getDesignRect().origin);

    const ui::ListGrid grid = boxGrid(ui::sampleGrid(layout, "root/treasure/Panel/icon/01", COLUMNS));
    auto* scroll = layout.find<ScrollView>("root/treasure/Panel/pq_scroll");
    // Without the scroll view the page still appears, only with no boxes in it.
    if (!scroll)
        return root;
    const auto& drops = _preData ? _preData->getDrops() : std::vector<Ref<ResultPreData_Treasure::DropWork>>();
    ui::ListFiller(scroll, grid).withBar().fill(std::ssize(drops), [&](int32_t index, Vec2 at) {
        ResultIconNode* icon = drops[static_cast<size_t>(index)]->icon.get();
        icon->setPosition(at);
        scroll->getInnerContainer()->addChild(icon);
    });
    return root;
}

// Queues the directions of the current step and moves on to the next; true means that no step is
// left.
bool ResultLayer_Treasure::_setDirectionNextStep()
{
    switch (_direction) {
    case Direction::Drops:
        _direction = Direction::Button;
        SoundUtils::playVoice(VC_SRC_REWARD, SPEAKER);
        if (_preData) {
            for (const Ref<ResultPreData_Treasure::DropWork>& work : _preData->getDrops()) {
                const Ref<ResultIconNode> icon = work->icon;
                // An icon without a timeline has no animation to play or wait for, so it adds no
                // direction.
                if (!icon || !icon->getTimeline())
                    continue;
                _addDirection({.onStart =
                                   [icon] {
                                       icon->getTimeline()->play("get", false);
                                       // Each icon's sound starts with its own animation, and
                                       // onUpdate answers true once that animation has stopped.
                                       // Both functions hold the icon by reference count.
                                       SoundUtils::playSe(SE_SYS_RES_TRES);
                                   },
                               .onUpdate = [icon](float) { return !icon->getTimeline()->isPlaying(); }});
            }
        }
        return false;
    case Direction::Button:
        _direction = Direction::Done;
        _addDirection({.onStart = [this] { _setButtonEnabled("btn_ok", true); }});
        return false;
    case Direction::Done: return true;
    }
    return true;
}

bool ResultLayer_Treasure::_isDirectionFinished() const
{
    // Both tests are needed: the base may have nothing running before the last step is reached,
    // and Done is already set when the button's direction is only queued.
    return ResultLayer_Base::_isDirectionFinished() && _direction == Direction::Done;
}
