#include "ui/pemo/nodes/DetailDialogs.h"

#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "engine/widgets/Button.h"
#include "scenes/home/details/DialogIconDetail.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/saves/Knowledge.h"

using namespace engine;

namespace Pemo {
namespace {

Button* buttonOfIcon(Node* icon, int32_t type)
{
    if (KnownRewardIdentifier::getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(type) == 0)
        return nullptr;
    // A piece's icon has its button nested in the toolkit's icon node, and at the top in the reward lists' one.
    if (type == ServerObjectType_Piece)
        return icon->tryFind<Button>("//pq_Button");
    return findNodeByName<Button>(icon, "Node/Button");
}

bool isMaterial(const AssetObjectData& object)
{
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
    if (!parent)
        return;
    _ready = true;
    auto* iconDetail = DialogIconDetail::create();
    parent->addChild(iconDetail);
    iconDetail->setTouchManager(lock);
    iconDetail->setup();
    _iconDetail = iconDetail;
    // TODO(DialogCharaDetail): add one to the parent and set it up
    // TODO(DialogAccessoryDetail2): add one to the parent and set it up
    // TODO(DialogMaterialDetail): add one to the parent and set it up with the lock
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
    cover->setSwallowTouches(false);
    if (!_ready)
        return cover;

    const AssetObjectData object{static_cast<eServerObjectType>(type), id, value};
    cover->setOnClick([this, alive = std::weak_ptr(_self), object, flag, secondFlag] {
        if (!alive.expired() && !(_ignoresTouch && _ignoresTouch()))
            _open(object, flag, secondFlag);
    });
    icon->addChild(cover);
    return cover;
}

/// The dialog that opens is given _onClosed.
void DetailDialogs::_open(const AssetObjectData& object, bool flag, bool /*secondFlag*/)
{
    if (object.type == ServerObjectType_Unit) {
        // TODO(DialogCharaDetail): open it for {object.id} with the flags {true}, _call and secondFlag
    } else if (object.type == ServerObjectType_Accessory) {
        // TODO(DialogAccessoryDetail2): open it for the base id object.id with flag
    } else if (isMaterial(object)) {
        // TODO(DialogMaterialDetail): open it for object.id with secondFlag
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
    if (_iconDetail && _iconDetail->closeSomething())
        return true;
    // Each of the following is asked only after the one before it.
    // TODO(DialogCharaDetail): true if it closes something
    // TODO(DialogAccessoryDetail2): true if it closes something
    // TODO(DialogMaterialDetail): true if it closes something
    return false;
}

bool DetailDialogs::isSomethingBusy() const
{
    if (_iconDetail && _iconDetail->isSomethingBusy())
        return true;
    // TODO(DialogCharaDetail): true while it is busy
    // TODO(DialogAccessoryDetail2): true while it is busy
    // TODO(DialogMaterialDetail): true while it is busy
    return false;
}

}  // namespace Pemo
