/*
 * Shows the icon, count, name and explanation of an item, title, soul, currency or other asset in
 * a small scroll. `setup` loads the layout and wires what closes it, while `setArg` only stores
 * what to show. `_fill` turns those values into nodes and texts when the scroll machine asks for
 * its content, and `update` drives that machine. The dialog type picks the master record that
 * gives the texts, and the icon is made from a server type and the id.
 */
#include "ui/dialogs/DialogIconDetail.h"

#include "data/master/ConstData.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/layout/Timeline.h"
#include "ui/Ui.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/pemo/text/PicturePaths.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* NODE_FRAME = "pq_scrollframe_XS";
constexpr const char* SOUL_FACE = "pq_CharaIconNode/chara_icon_0001_1";
constexpr const char* NOT_SUPPORTED = "(not supported)";
// Title for the kinds outside the run from items to souls, such as medals and chips.
constexpr int32_t MESSAGE_OTHER_TITLE = 80028;

/// The medal, diamond and chip records of the miscellaneous assets.
constexpr int32_t ASSET_DIAMOND = 1;
constexpr int32_t ASSET_CHIP = 2;

std::string countText(int32_t count)
{
    return fmt::format("x{}", count);
}

// The count goes in as the icon's parameter text while the icon's own remaining number is switched
// off, so a count of 3 reads "x3".
Node* itemIcon(eServerObjectType type, int32_t id, int32_t count, bool isNew)
{
    auto* icon = ItemIconNode::create();
    icon->setup(type, id);
    icon->setEnableOptionNodeDraw(true);
    icon->setEnableOptionRemainNumberDraw(false);
    icon->setDrawExclamationMark(false);
    icon->setEnableOptionParameterDraw(true);
    icon->setOptionParameterText(countText(count));
    if (isNew) {
        icon->setEnableOptionNewMarkDraw(true);
        icon->startNewMarkAnimation();
    }
    return icon;
}

// The member pointer says which field holds the name, since titles keep theirs in `title` and the
// other records in `name`. Without a record it returns before touching either output text.
template <class Record>
Node* recordIcon(const Record* record, std::string Record::*name, eServerObjectType iconType, int32_t id, int32_t count,
                 bool isNew, std::string& nameOut, std::string& commentOut)
{
    if (!record)
        return nullptr;
    nameOut = record->*name;
    commentOut = record->comment;
    return itemIcon(iconType, id, count, isNew);
}

// Unlike `recordIcon`, this gives a node even for an id without a record. The texts then say that
// the definition is missing, and the new mark, the count and the face are hidden, so the dialog
// opens with that message in place of a soul.
Node* soulIcon(int32_t id, int32_t count, bool isNew, std::string& name, std::string& comment)
{
    const SoulInfo* soul = ConstData::getInstance()->getSoul(id);
    const ui::Element icon = LayoutCache::createNodeAndTimeline(DialogIconDetail::CSB_FILE_NAME_SOUL);
    if (soul) {
        name = soul->name;
        comment = soul->comment;
        icon.optional("New").setVisible(isNew);
        icon.optional("pq_Num").setText(countText(count));
        icon[SOUL_FACE].setPicture(Pemo::getSoulInnerImagePath(id));
        return icon;
    }
    name = fmt::format("Soul:ubid={} not found.", id);
    comment = fmt::format("ubid={} なソウルの定義がありません。\nsoul.json に定義を追加してください。", id);
    for (const char* part : {"New", "pq_Num", SOUL_FACE})
        icon.optional(part).hide();
    return icon;
}

}  // namespace

// Several server types share TYPE_MISCELLANEOUS, so the result alone cannot find their record and
// the server type has to be kept beside it. A number not listed gives TYPE_NONE, which
// `isSupportType` reports as unsupported.
DialogIconDetail::Type DialogIconDetail::serverObjectType2DialogType(eServerObjectType type)
{
    switch (static_cast<int32_t>(type)) {
    case 3: return TYPE_DIAMOND;
    case 4: return TYPE_CHIP;
    case 5: return TYPE_ITEM;
    case 6:
    case 13:
    case 20:
    case 21:
    case 30: return TYPE_MISCELLANEOUS;
    case 7: return TYPE_MEDAL;
    case 8: return TYPE_SOUL;
    case 9: return TYPE_TITLE;
    case 12: return TYPE_JOIN_PROOF;
    case 31: return TYPE_UNIT_EXP_ITEM;
    default: return TYPE_NONE;
    }
}

int32_t DialogIconDetail::titleMessageOf(Type type)
{
    constexpr int32_t FIRST = 80023;  // items; then titles, certificates, training items and pieces
    // Relies on the types from TYPE_ITEM to TYPE_SOUL being consecutive and in the order of the
    // messages. TYPE_ITEM (1) gives 80023 and TYPE_SOUL (5) gives 80023 + 5 - 1 = 80027;
    // TYPE_MEDAL (6) is past the range and takes 80028. Changing the enum's order would change the
    // titles.
    return type >= TYPE_ITEM && type <= TYPE_SOUL ? FIRST + type - TYPE_ITEM : MESSAGE_OTHER_TITLE;
}

bool DialogIconDetail::init()
{
    return DialogBase::init();
}

// Leaves `_serverType` as it was. The lookup reads that for TYPE_MISCELLANEOUS alone, so such an
// asset has to come in through the overload that takes a server type.
void DialogIconDetail::setArg(Type type, int32_t id, int32_t count, bool isNew)
{
    _isSet = true;
    _type = type;
    _id = id;
    _count = count;
    _isNew = isNew;
}

void DialogIconDetail::setArg(eServerObjectType type, int32_t id, int32_t count, bool isNew)
{
    setArg(serverObjectType2DialogType(type), id, count, isNew);
    _serverType = type;
}

void DialogIconDetail::setup()
{
    // Without this the engine would not call `update`, and the scroll machine would stand still.
    scheduleUpdate();
    _scroll.onBuild([this] { _fill(); });
    _container = ui::addDialogRoots(*this, _content).root;
    setName("DialogIconDetail");
    // `closeSomething` takes a visible container as the sign that the dialog is shown, so it
    // starts hidden.
    _container->setVisible(false);

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    _container->addChild(_layout);
    Pemo::NodeMap marks;
    ui::moveIntoGeneratedLayout(_layout, marks, {"fade", NODE_FRAME, "Panel"}, "/Node/pq_scrollframe_XS/Panel/Node");
    _frame = _layout[NODE_FRAME];
    _label = _layout["//ItemLabelNode"];

    // Either closes it once it is open; a tap before then is silent. They are no buttons of a group: they answer
    // whatever the screen's lock holds, take no lock themselves, and the shade goes on taking the screen's touches
    // while the scroll rolls up.
    const auto onTouch = [this](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended || !_scroll.isOpen())
            return;
        SoundUtils::playSe(SE_SYS_CANSEL);
        _scroll.close();
    };
    for (const ui::Element& closer : {_frame["//CloseButton"], _layout["fade"]}) {
        // The cast gives null for a missing node or one that is no widget, and that closer is then
        // passed over.
        if (auto* widget = dynamic_cast<Widget*>(closer.get()))
            widget->setOnTouch(onTouch);
    }
    _layout->setVisible(false);
}

// A call from outside has no effect, whatever `force` says. Taps close through `_scroll`, and
// `closeSomething` names the base class's version to get past this override.
void DialogIconDetail::closeDialog(bool /*force*/) {}

// Returns true only when the dialog was showing and has been told to close, so a caller can go on
// to something else on false.
bool DialogIconDetail::closeSomething()
{
    if (!_container || !_container->isVisible())
        return false;
    DialogBase::closeDialog(false);
    return true;
}

Node* DialogIconDetail::getIconAndNameAndComment(Type type, eServerObjectType serverType, int32_t id, int32_t count,
                                                 bool isNew, std::string& name, std::string& comment)
{
    const ConstData& data = *ConstData::getInstance();
    switch (type) {
    case TYPE_ITEM:
        return recordIcon(data.getItemBase(id), &ItemDataBase::name, ServerObjectType_Item, id, count, isNew, name,
                          comment);
    case TYPE_TITLE:
        return recordIcon(data.getPlayerTitle(id), &PlayerTitleInfo::title, ServerObjectType_Title, id, count, isNew,
                          name, comment);
    case TYPE_JOIN_PROOF:
        return recordIcon(data.getJoinProofInfoFromID(id), &JoinProofInfo::name, ServerObjectType_JoinProof, id, count,
                          isNew, name, comment);
    case TYPE_UNIT_EXP_ITEM:
        return recordIcon(data.getItemUnitExpFromID(id), &ItemUnitExp::name, ServerObjectType_Jewel, id, count, isNew,
                          name, comment);
    case TYPE_SOUL: return soulIcon(id, count, isNew, name, comment);
    case TYPE_MEDAL:
        return recordIcon(data.getMiscellaneousAssetFromServerType(ServerObjectType_Medal, id),
                          &MiscellaneousAssetInfo::name, ServerObjectType_Medal, id, count, isNew, name, comment);
    // Diamonds and chips each have one fixed record, so their texts do not depend on the id; the
    // id still goes to the icon.
    case TYPE_DIAMOND:
        return recordIcon(data.getMiscellaneousAsset(ASSET_DIAMOND), &MiscellaneousAssetInfo::name,
                          ServerObjectType_Disk, id, count, isNew, name, comment);
    case TYPE_CHIP:
        return recordIcon(data.getMiscellaneousAsset(ASSET_CHIP), &MiscellaneousAssetInfo::name, ServerObjectType_Chip,
                          id, count, isNew, name, comment);
    // These kinds give texts but no icon. A caller that tests the icon first, as `_fill` does,
    // shows neither.
    case TYPE_UNSUPPORTED_9:
    case TYPE_UNSUPPORTED_10:
    case TYPE_UNSUPPORTED_11: name = comment = NOT_SUPPORTED; return nullptr;
    case TYPE_MISCELLANEOUS:
        return recordIcon(data.getMiscellaneousAssetFromServerType(serverType, id), &MiscellaneousAssetInfo::name,
                          serverType, id, count, isNew, name, comment);
    default: return nullptr;
    }
}

void DialogIconDetail::_fill()
{
    const ui::Element holder = _label["pq_ItemIconNode"];
    if (!holder)
        return;
    // The dialog can be filled more than once, and without this the icons of earlier showings
    // would pile up in the holder.
    holder.removeAllChildren();
    std::string name, comment;
    Node* icon = _isSet ? getIconAndNameAndComment(_type, _serverType, _id, _count, _isNew, name, comment) : nullptr;
    // There is no icon before the first `setArg`, for an unsupported type or for an id without a
    // record (souls excepted). The holder then stays empty, and the texts and the title are not
    // written.
    if (icon) {
        holder.addChild(icon);
        _label["pq_LuckIncenseName"].setText(name);
        _label["pq_Explain"].setText(comment);
        _frame["//TitleText"].setMessage(titleMessageOf(_type));
    }
}

void DialogIconDetail::update(float dt)
{
    // The unrolling timeline belongs to the frame node, so it is fetched from there and not from
    // the layout's root.
    _scroll.update(dt, _container, _layout, LayoutCache::getTimelineFromNode(_frame));
}
