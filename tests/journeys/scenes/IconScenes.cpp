// Two stands of the toolkit's reward icons: every kind side by side, and a list of them that moves with the music and
// the finger.

#include "base/sound/SoundUtils.h"
#include "engine/layout/Timeline.h"
#include "journeys/runner/TestScene.h"
#include "ui/Ui.h"
#include "ui/icons/IconLongPressEvent.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/touch/Touchpad.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr float CAPTION_SIZE = 20;
constexpr float STATUS_SIZE = 24;

// The type, id and count go unchanged to the icon factory and, in the list, to the long-press
// sender; the caption is only for the grid.
struct Kind {
    const char* caption;
    int32_t type;
    int32_t id;
    int32_t count;
};

/// One of each kind that a reward can be, and of each way an item is drawn.
constexpr Kind KINDS[] = {
    {"Dancer", 1, 1, 1},      {"Charm", 2, 1, 1},       {"Disks", 3, 0, 50},     {"Coins", 4, 0, 5000},
    {"Power Disc", 5, 11, 2}, {"Ticket", 5, 1, 1},      {"Key", 5, 3, 1},        {"Luck charm", 5, 25, 1},
    {"Material", 5, 31, 4},   {"Skill item", 5, 41, 1}, {"Stamina", 6, 0, 30},   {"Gold medal", 7, 3, 2},
    {"Piece", 8, 2, 10},      {"Title", 9, 2, 1},       {"Live pass", 13, 0, 1}, {"Jewel", 31, 1, 5},
};

// The parent takes the text as a child; the returned pointer is for callers that name it or change
// its words later.
Text* caption(Node& parent, const std::string& words, Vec2 position, float size = CAPTION_SIZE)
{
    Text* text = Text::create(words, FONT, size);
    text->setPosition(position);
    parent.addChild(text);
    return text;
}

/// Every kind of reward icon: the large ones in a grid with their names, the small ones in two rows below.
class IconKindsStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        constexpr int32_t columns = 4;
        constexpr float cellWidth = 150, cellHeight = 178, top = 1010, largeScale = 0.8f;
        // Sixteen kinds in four columns make four rows, whose centres run from y 1010 down to 1010
        // - 3 * 178 = 476. A new kind would start a fifth row at y 298, where the small icons'
        // heading and first row already stand.
        for (size_t index = 0; index < std::size(KINDS); ++index) {
            const Kind& kind = KINDS[index];
            // Both divisions are done on whole numbers before the cast. Index 6 gives column 2 and
            // row 1, so its place is 95 + 300 = 395 by 1010 - 178 = 832.
            const auto column = static_cast<float>(index % columns), row = static_cast<float>(index / columns);
            const Vec2 place{95 + column * cellWidth, top - row * cellHeight};
            // The fifth argument is true for indices 0, 3, 6, 9, 12 and 15, so the grid holds
            // icons made both ways. A null icon leaves its cell empty, but the caption below is
            // still drawn and tells which kind is absent.
            if (Node* icon =
                    Pemo::createRewardIconNode(kind.type, kind.id, kind.count, false, index % 3 == 0, nullptr)) {
                icon->setScale(largeScale);
                icon->setPosition(place);
                addChild(icon);
            }
            caption(*this, kind.caption, place + Vec2{0, -70});
        }
        constexpr int32_t perRow = 8;
        constexpr float smallTop = 270, smallGap = 72;
        for (size_t index = 0; index < std::size(KINDS); ++index) {
            const Kind& kind = KINDS[index];
            const auto column = static_cast<float>(index % perRow), row = static_cast<float>(index / perRow);
            if (Node* icon = Pemo::createRewardIconNode(kind.type, kind.id, kind.count, true, false, nullptr)) {
                // Rows lie 72 * 1.4 = 100.8 apart. Index 11 is column 3 of row 1 and lands at x 68
                // + 216 = 284, y 270 - 100.8 = 169.2.
                icon->setPosition({68 + column * smallGap, smallTop - row * smallGap * 1.4f});
                addChild(icon);
            }
        }
        caption(*this, "Small icons", {320, 330}, STATUS_SIZE);
        return true;
    }
};

/// Rewards in a list that snaps to its rows, whose new marks pulse with the music, and that tells of a long press.
class RewardListStand : public Node {
public:
    static constexpr int32_t COLUMNS = 4;
    static constexpr int32_t ROWS = 8;
    static constexpr float ROW_HEIGHT = 150;
    static constexpr Size VIEW{600, 600};

    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        SoundUtils::setupMenuMode("", false);
        SoundUtils::playBgm(BGM_MENU, false, true);

        // This hidden node is there for its timeline, which sets the pace for the new marks in the
        // list. If the layout or its "Node" is absent, no leader is set here.
        const ui::Element conductor = LayoutCache::createNodeAndTimeline("menu/00_common/ui_00_New_IconMove.csb");
        if (conductor) {
            conductor.hide();
            addChild(conductor);
            if (Timeline* leader = LayoutCache::getTimelineFromNode(conductor.optional("Node"))) {
                leader->play("loop", true);
                _conductor.setLeader(leader);
            }
        }

        _list = ScrollView::create();
        _list->setName("RewardList");
        _list->setDirection(ScrollView::Direction::Vertical);
        _list->setContentSize(VIEW);
        _list->setPosition({20, 320});
        _list->setClippingEnabled(true);
        // Eight rows of 150 make an inner height of 1200 behind a window of 600, so four rows show
        // at a time and four more must be scrolled to.
        _list->setInnerSize({VIEW.width, ROWS * ROW_HEIGHT});
        addChild(_list);
        for (int32_t index = 0; index < COLUMNS * ROWS; ++index)
            _addIcon(index);

        // The touchpad drives the list, and its step equals the row height so that it comes to
        // rest on whole rows. A change of row height must reach the step, the icon places and the
        // row shown in update, which is why all of them use ROW_HEIGHT.
        _touchpad.setUiParts(_list);
        _touchpad.vertical = true;
        _touchpad.reversed = true;
        _touchpad.stepSize = ROW_HEIGHT;
        _touchpad.setScrollValue(0);

        _row = caption(*this, "", {320, 250}, STATUS_SIZE);
        _row->setName("RowStatus");
        _beat = caption(*this, "", {320, 200}, STATUS_SIZE);
        _beat->setName("BeatStatus");
        _press = caption(*this, "Hold an icon", {320, 150}, STATUS_SIZE);
        _press->setName("PressStatus");

        // Whatever the icons do with a touch, the stand notes when it began.
        TouchListener* touches = listenToTouches(false);
        touches->onBegan = [this](const Touch&) {
            _heldSince = _seconds;
            return true;
        };
        // The icons' senders raise this event; an event without data is ignored. The words come
        // from the stand's own measure of the hold, so a short touch that still raises the event
        // is told apart as a tap.
        listenTo(IconLongPressEventData::DEFAULT_EVENT_NAME, [this](CustomEvent& event) {
            const auto* pressed = event.get<IconLongPressEventData>();
            if (!pressed)
                return;
            // Both times come from the clock that update advances, so a touch begun at 2.0 and
            // reported at 2.6 was held for 0.6 seconds, to the accuracy of a frame.
            const float held = _seconds - _heldSince;
            _press->setString(fmt::format("{} of kind {}, id {}", held >= LONG_PRESS ? "Long press" : "Tap",
                                          static_cast<int32_t>(pressed->type), pressed->id));
        });
        scheduleUpdate();
        return true;
    }

    void update(float dt) override
    {
        _seconds += dt;
        // The touchpad moves before its value is read below, so the row line describes this frame
        // and not the last.
        _touchpad.update(dt);
        if (Timeline* leader = _conductor.getLeader()) {
            // The leader is set to the music first, then the followers are adjusted to it, and
            // only then is the beat line written. In another order the followers would be matched
            // to, or judged by, a stale position.
            Pemo::rideTheBeat(leader);
            for (const Ref<Timeline>& follower : _followers)
                _conductor.adjust(follower);
            _beat->setString(_describeBeat(*leader));
        }
        const float value = _touchpad.getScrollValue();
        const float row = std::round(value / ROW_HEIGHT);
        // Resting needs no finger, no scrolling and a value within half a unit of a row. At 300.2
        // the nearest row is 2, which is shown as row 3 because the text counts from one; at 310
        // the distance is 10, so the line says "Moving".
        const bool snapped =
            !_touchpad.isTouched() && !_touchpad.isScrolling() && std::abs(value - row * ROW_HEIGHT) < 0.5f;
        _row->setString(snapped ? fmt::format("Resting on row {}", static_cast<int32_t>(row) + 1) : "Moving");
    }

private:
    // Taken from the sender's own limit, so that the stand's words follow if that limit changes.
    static constexpr float LONG_PRESS = IconLongPressEventSenderInterface::LONG_PRESS_SECONDS;

    /// How many new marks show the frame of their loop that the music's time calls for, a loop to a beat.
    std::string _describeBeat(const Timeline& leader) const
    {
        const SoundPlayer* music = SoundUtils::getLastedBgmPlayer(true);
        const double bpm = SoundUtils::getBgmBpm(music);
        // Without a tempo there is no beat length, and the division below must not be reached.
        if (bpm <= 0)
            return "No music";
        // At 120 beats a minute a beat lasts 500 ms. With the music at 1625 ms, 125 ms of the beat
        // have passed, so a loop of 60 frames is due a quarter of the way in, at its start frame +
        // 15.
        const double beatMs = 60000 / bpm;
        const double intoBeat = std::fmod(static_cast<double>(SoundUtils::getBgmTime(music)), beatMs);
        const int32_t frames = leader.getEndFrame() - leader.getStartFrame();
        const int32_t due = leader.getStartFrame() + static_cast<int32_t>(frames * intoBeat / beatMs);
        // The expected frame is worked out from the music, not from the leader's current frame, so
        // a leader that strays is noticed too. One frame either way is allowed, since the due
        // frame is cut to a whole number.
        const auto onTheBeat = std::ranges::count_if(_followers, [due](const Ref<Timeline>& follower) {
            return std::abs(follower->getCurrentFrame() - due) <= 1;
        });
        return fmt::format("New marks on the beat: {} of {}", onTheBeat, _followers.size());
    }

    void _addIcon(int32_t index)
    {
        // The list has 32 places for 16 kinds, so the index wraps and each kind is asked for
        // twice.
        const Kind& kind = KINDS[static_cast<size_t>(index) % std::size(KINDS)];
        Node* icon = Pemo::createRewardIconNode(kind.type, kind.id, kind.count, false, true, &_conductor);
        if (!icon)
            return;
        const auto column = static_cast<float>(index % COLUMNS), row = static_cast<float>(index / COLUMNS);
        // Heights count up from the bottom of the inner area, so row 0 is at 1200 - 75 = 1125 and
        // row 7 at 75. Index 9 is column 1 of row 2, at x 230, y 825.
        icon->setPosition({90 + column * 140, ROWS * ROW_HEIGHT - ROW_HEIGHT / 2 - row * ROW_HEIGHT});
        _list->addChild(icon);
        // Only icons that have the mark and a timeline for it become followers, so the total in
        // the beat line is the number found and not the number of icons.
        if (Node* mark = icon->tryFind("//New_Move"))
            if (Timeline* follower = LayoutCache::getTimelineFromNode(mark))
                _followers.emplace_back(follower);

        // A clear button over the icon carries the press to the screen.
        Button* cover = Button::create();
        cover->setFixedSize({128, 128});
        cover->setOpacity(0);
        // The cover lets touches through, so a finger that lands on an icon can still drag the
        // list beneath it.
        cover->setSwallowTouches(false);
        cover->setTouchEnabled(true);
        icon->addChild(cover);
        cover->add<IconLongPressEventSender>(kind.type, kind.id, kind.count, true);
    }

    Pemo::Conductor _conductor;
    Pemo::Touchpad _touchpad;
    ScrollView* _list = nullptr;
    // Counted references, so update can walk the list without asking whether a mark's timeline is
    // still alive.
    std::vector<Ref<Timeline>> _followers;
    Text* _row = nullptr;
    Text* _beat = nullptr;
    Text* _press = nullptr;
    float _seconds = 0;
    float _heldSince = 0;
};

// The sheet is loaded before the stand is built, because the stand creates its sprites and icons
// in init.
const journey::TestScene iconKinds("icon-kinds", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<IconKindsStand>();
});

const journey::TestScene rewardList("reward-list", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<RewardListStand>();
});

}  // namespace
