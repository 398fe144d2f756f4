/*
 * Builds a confirm box with two numbers, the cost and the holding, and redraws them for whichever
 * kind of cost it is asked about. `setup` comes first, since it finds the labels and makes the
 * hidden icon sprites that both draw methods fill. The draw methods share `_lastConsumeType`:
 * while the kind stays the same, `setDrawValue` leaves icons and titles alone, and -1 makes it
 * draw them again. Pressing a button closes the dialog and then runs the decided or canceled
 * callback.
 */
#include "parts/setup/DialogPlayStageConfirm.h"

#include "data/master/ConstData.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_STAMINA = 40324;
constexpr int32_t MESSAGE_BATTLE_POINT = 40325;
constexpr int32_t MESSAGE_YES = 80003;
constexpr int32_t MESSAGE_NO = 80004;
constexpr const char* ICON_FOLDER = "menu/00_common/ui_00_common/";

/// The icon of each kind of cost that has one.
std::string iconOf(int32_t type)
{
    switch (type) {
    case DialogPlayStageConfirm::CONSUME_KEY: return "00_KeyIcon.png";
    case DialogPlayStageConfirm::CONSUME_OKOME_KEY: return "00_OkomeKey.png";
    case DialogPlayStageConfirm::CONSUME_OVAL_KEY: return "00_OvalKey.png";
    case DialogPlayStageConfirm::CONSUME_MATERIAL_KEY: return "00_MaterialKey.png";
    case DialogPlayStageConfirm::CONSUME_LIVE_TICKET: return "00_Sankasyo.png";
    default: return {};
    }
}

/// Read once, and kept for the life of the program.
const std::string& labelOf(int32_t type)
{
    static const std::string stamina = messageText(MESSAGE_STAMINA);
    static const std::string points = messageText(MESSAGE_BATTLE_POINT);
    return type == DialogPlayStageConfirm::CONSUME_STAMINA ? stamina : points;
}

}  // namespace

// Commas go in from the right, so the places still to come keep their positions. 1234567 has seven
// digits: the first comma goes in at 4 (1234,567), the next at 1 (1,234,567), and then the loop
// ends. The sign is put back last, which keeps it out of the count: -123 gets no comma.
std::string DialogPlayStageConfirm::formatNumber(int64_t number, bool comma)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (comma) {
        for (int32_t at = static_cast<int32_t>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
    }
    return number < 0 ? "-" + digits : digits;
}

void DialogPlayStageConfirm::setup()
{
    setupFrame(CSB_FILE_NAME, "pq_ScrollFrame_XS", "");
    if (_frame)
        _frame->setEnableCloseButton(false);
    _message = _paper["pq_Text"].setText("");
    _decideLabel = _paper["pq_Button2/pq_Text"].setMessage(MESSAGE_YES);
    _cancelLabel = _paper["pq_Button1/pq_Text"].setMessage(MESSAGE_NO);
    _needNum = _paper["NeedNode/pq_Num"];
    _ownNum = _paper["OwnNode/pq_Num"];
    _needTitle = _paper["NeedNode/pq_TitleText"];
    _ownTitle = _paper["OwnNode/pq_TitleText"];
    const auto icon = [](const ui::Element& holder) {
        auto* sprite = Sprite::create();
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(0, 0);
        sprite->setVisible(false);
        holder.addChild(sprite);
        return ui::Element(sprite);
    };
    _needIcon = icon(_paper["NeedNode/pq_IconNode"]);
    _ownIcon = icon(_paper["OwnNode/pq_IconNode"]);

    const ButtonOptions options{.sound = SE_NONE, .grow = Grow::Parent, .releasesLast = true};
    _buttons.wire(
        _paper["pq_Button2/Button"],
        [this] {
            // Holds the dialog until the callback has returned, because closing may drop the last
            // other reference while `this` is still needed.
            const Ref<DialogPlayStageConfirm> held = this;
            closeDialog(false);
            execDecidedFunc();
        },
        options);
    _buttons.wire(
        _paper["pq_Button1/Button"],
        [this] {
            const Ref<DialogPlayStageConfirm> held = this;
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeDialog(false);
            execCanceledFunc();
        },
        options);
    setVisible(false);
}

void DialogPlayStageConfirm::_showIcons(const std::string& frame)
{
    SpriteFrame* found = frame.empty() ? nullptr : spriteFrames().resolve(frame);
    for (const ui::Element& icon : {_needIcon, _ownIcon}) {
        if (auto* sprite = icon.as<Sprite>(); sprite && found)
            sprite->setFrame(found);
        icon.setVisible(found != nullptr);
    }
}

void DialogPlayStageConfirm::setDrawValue(int32_t need, int32_t have, eCONSUME_TYPE type, bool comma)
{
    _needNum.setText(formatNumber(need, comma));
    _ownNum.setText(formatNumber(std::min(have, HAVE_LIMIT), comma));
    // The numbers are already new here; what follows depends on the kind alone.
    if (type == _lastConsumeType)
        return;
    _lastConsumeType = type;
    if (type > CONSUME_LIVE_TICKET || type < CONSUME_STAMINA) {
        _lastConsumeType = -1;
        _showIcons({});
        return;
    }
    if (type == CONSUME_STAMINA || type == CONSUME_BATTLE_POINT) {
        _needTitle.setText(labelOf(type)).show();
        _ownTitle.setText(labelOf(type)).show();
        _showIcons({});
        return;
    }
    const std::string frame = ICON_FOLDER + iconOf(type);
    _showIcons(frame);
    // A frame that isn't found is not remembered as drawn, so the next call with the same kind
    // looks for it again.
    if (!spriteFrames().resolve(frame))
        _lastConsumeType = -1;
    _needTitle.hide();
    _ownTitle.hide();
}

void DialogPlayStageConfirm::setDrawValueByServerObjectType(int32_t need, int32_t have, eServerObjectType type,
                                                            int32_t id, bool comma)
{
    _needNum.setText(formatNumber(need, comma));
    _ownNum.setText(formatNumber(have, comma));
    _showIcons(ConstData::getInstance()->getMiniIconPath(type, id));
    // The icon shown now came from a server object, so the next `setDrawValue` has to redraw icons
    // and titles even for the kind it drew last.
    _lastConsumeType = -1;
}
