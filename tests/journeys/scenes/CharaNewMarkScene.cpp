// The player's first four dancers, each with its new mark until it has been seen.

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "journeys/runner/TestScene.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr size_t SHOWN = 4;

/// The icons are named Chara1 to Chara4 by unit id; "Seen" takes the first one's new mark away for good.
class NewMarkStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        std::vector<int32_t> owned;
        for (const UnitData& unit : AccountData::getInstance()->getUnits())
            owned.push_back(unit.m_unit_id);
        // Sorting makes the icons' names and places independent of the order in which the account
        // lists its units.
        std::ranges::sort(owned);
        // Without the minimum, an account with two dancers would be padded with two ids of 0.
        owned.resize(std::min(owned.size(), SHOWN));

        for (size_t index = 0; index < owned.size(); ++index) {
            auto* icon = add<CharaIconNode>();
            icon->initSetup();
            icon->setupAccountChara(owned[index], SORT_LEVEL, false);
            icon->setName(fmt::format("Chara{}", index + 1));
            // The icons stand at x = 110, 250, 390 and 530.
            icon->setPosition({110 + static_cast<float>(index) * 140, 700});
            _icons.push_back(icon);
        }
        Button* seen = Button::create("ui/button/violet.png");
        seen->setInsets({36, 0, 36, 0});
        seen->setFixedSize({224, 72});
        seen->setPosition({320, 480});
        Text* title = Text::create("Seen", FONT, 28);
        // Counted from the button's own corner: 112 is half its width of 224.
        title->setPosition({112, 38});
        seen->addChild(title);
        addChild(seen);
        _buttons.setTouchManager(&_lock);
        _buttons.wire(seen, [this] {
            // An account without dancers has no first icon, and front() on an empty list is
            // undefined.
            if (_icons.empty())
                return;
            // Records the first dancer as seen before the icons are refreshed. The others are
            // refreshed too, which shows that their marks stay.
            CharaIconNode::setIsCharaNewIcon(_icons.front()->getUnitId());
            for (CharaIconNode* icon : _icons)
                icon->updateNewIcon();
        });
        return true;
    }

private:
    std::vector<CharaIconNode*> _icons;  // children
    // Declared before the button group that points to it, and so destroyed after it.
    TouchManager _lock;
    ButtonGroup _buttons;
};

const journey::TestScene newMarks("chara-new-marks", [](Layer& layer) {
    // Loaded before the stand builds its icons and button.
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<NewMarkStand>();
});

}  // namespace
