/*
 * Opens a describing dialog when an icon is tapped. After setup has built the dialogs under one
 * parent, createTouchableCoverWidget lays a touchable widget on an icon, and a tap on it reaches
 * _open, which picks the dialog by the object's type. Setup has to come first, because a cover
 * made earlier gets no click handler. The dialogs are held weakly, so each use tests them before
 * calling.
 */
#include "ui/pemo/nodes/DetailDialogs.h"

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "engine/widgets/Button.h"
#include "ui/dialogs/CharaDetailDialogInterface.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogIconDetail.h"
#include "ui/dialogs/DialogMaterialDetail.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/saves/Knowledge.h"

using namespace engine;

namespace Pemo {
namespace {

Button* buttonOfIcon(Node* icon, int32_t type)
{
    // A type that this lookup maps to 0 gets no cover.
    if (KnownRewardIdentifier::getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(type) == 0)
        return nullptr;
    // A piece's icon has its button nested in the toolkit's icon node, and at the top in the reward lists' one.
    if (type == ServerObjectType_Piece)
        return icon->tryFind<Button>("//pq_Button");
    // A path that matches no node, or several, gives null and is recorded as a miss; a node that
    // is not a Button gives null without a record.
    return findNodeByName<Button>(icon, "Node/Button");
}

bool isMaterial(const AssetObjectData& object)
{
    // The id is looked up before the type is tested, so an object of another type may hit an item
    // that happens to share its id; the type test below then rejects it.
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(object.id);
    return object.type == ServerObjectType_Item && item && item->effect_type == ItemDataBase::Material;
}

}  // namespace

void DetailDialogs::setup(Node* parent, TouchManager* lock, ServerAPICall* call, std::function<bool()> ignoresTouch,
                          std::function<void()> onClosed)
{
    _call = call;
    _ignoresTouch = std::move(ignoresTouch);
    _onClosed = std::move(onClosed);
    // The callbacks are stored even without a parent, but _ready stays false, so covers made
    // afterwards do nothing.
    if (!parent)
        return;
    _ready = true;
    _iconDetail = ui::addDialog<DialogIconDetail>(parent, lock);
    // Where make gives null, _charaDetail stays empty and a tap on a unit opens nothing.
    if (CharaDetailDialogInterface* charaDetail = CharaDetailDialogInterface::make()) {
        parent->addChild(charaDetail);
        charaDetail->setTouchManager(lock);
        charaDetail->setup();
        _charaDetail = charaDetail;
    }
    _accessoryDetail = ui::addDialog<DialogAccessoryDetail2>(parent, lock);
    _materialDetail = ui::addDialog<DialogMaterialDetail>(parent, lock, lock);
}

Widget* DetailDialogs::createTouchableCoverWidget(int32_t type, int32_t id, int32_t value, bool flag, Node* icon,
                                                  bool secondFlag)
{
    const Button* button = buttonOfIcon(icon, type);
    if (!button)
        return nullptr;
    Widget* cover = Widget::create();
    cover->setName("generatedTouchableCoverWidget");
    cover->setContentSize(button->getContentSize());
    cover->setTouchEnabled(true);
    // Lets the touch go on to what lies beneath, so a list can still be dragged from an icon.
    cover->setSwallowTouches(false);
    if (!_ready)
        return cover;

    const AssetObjectData object{static_cast<eServerObjectType>(type), id, value};
    // The cover belongs to the icon and may outlive this object. The weak pointer is therefore
    // tested before _ignoresTouch, which is a member and must not be read once the object is gone.
    cover->setOnClick([this, alive = std::weak_ptr(_self), object, flag, secondFlag] {
        if (!alive.expired() && !(_ignoresTouch && _ignoresTouch()))
            _open(object, flag, secondFlag);
    });
    icon->addChild(cover);
    return cover;
}

/// The dialog that opens is given _onClosed.
void DetailDialogs::_open(const AssetObjectData& object, bool flag, bool secondFlag)
{
    if (object.type == ServerObjectType_Unit) {
        if (!_charaDetail)
            return;
        _charaDetail->setArgByUnitBaseIdList(_call, {object.id}, {true}, 0, secondFlag);
        _charaDetail->setClosedCallback(_onClosed);
        _charaDetail->openDialog();
    } else if (object.type == ServerObjectType_Accessory) {
        if (!_accessoryDetail)
            return;
        _accessoryDetail->setArg_byAccBaseId(object.id, flag);
        _accessoryDetail->setClosedCallback(_onClosed);
        _accessoryDetail->openDialog();
    } else if (isMaterial(object)) {
        // Comes before the last branch, which takes whatever is left: an item whose effect_type is
        // not Material ends up in the icon dialog, the one dialog that is also told the amount.
        if (!_materialDetail)
            return;
        _materialDetail->setArg(object.id, false, secondFlag);
        _materialDetail->setClosedCallback(_onClosed);
        _materialDetail->openDialog();
    } else {
        if (!_iconDetail)
            return;
        _iconDetail->setArg(object.type, object.id, object.num, flag);
        _iconDetail->setClosedCallback(_onClosed);
        _iconDetail->openDialog();
    }
}

bool DetailDialogs::closeSomething()
{
    // Stops at the first dialog that closed something, so one press of the back key does not close
    // a second dialog behind it.
    if (_iconDetail && _iconDetail->closeSomething())
        return true;
    // Each of the following is asked only after the one before it.
    if (_charaDetail && _charaDetail->closeSomething())
        return true;
    if (_accessoryDetail && _accessoryDetail->closeSomething())
        return true;
    return _materialDetail && _materialDetail->closeSomething();
}

bool DetailDialogs::isSomethingBusy() const
{
    if (_iconDetail && _iconDetail->isSomethingBusy())
        return true;
    return (_charaDetail && _charaDetail->isSomethingBusy()) ||
           (_accessoryDetail && _accessoryDetail->isSomethingBusy()) ||
           (_materialDetail && _materialDetail->isSomethingBusy());
}

}  // namespace Pemo
