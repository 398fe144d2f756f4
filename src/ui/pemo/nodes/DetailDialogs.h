#pragma once

#include "data/master/AssetObjectData.h"
#include "engine/widgets/Widget.h"

class CharaDetailDialogInterface;
class DialogAccessoryDetail2;
class DialogIconDetail;
class DialogMaterialDetail;
class ServerAPICall;
class TouchManager;

namespace Pemo {

/// The dialogs that describe whatever icon is tapped on a screen.
class DetailDialogs {
public:
    DetailDialogs() = default;
    DetailDialogs(const DetailDialogs&) = delete;
    DetailDialogs& operator=(const DetailDialogs&) = delete;

    /// A tap opens nothing while `ignoresTouch` holds, as it should after a drag of the list.
    void setup(engine::Node* parent, TouchManager* lock, ServerAPICall* call, std::function<bool()> ignoresTouch = {},
               std::function<void()> onClosed = {});

    /// Lays a widget that opens the object's dialog over an icon's button; null when the icon or the type has none.
    /// `flag` goes to the accessory and icon dialogs, `secondFlag` to the character and material dialogs.
    engine::Widget* createTouchableCoverWidget(int32_t type, int32_t id, int32_t value, bool flag, engine::Node* icon,
                                               bool secondFlag);

    /// For the back key: whether one of the dialogs had something to close.
    bool closeSomething();
    bool isSomethingBusy() const;

private:
    void _open(const AssetObjectData& object, bool flag, bool secondFlag);

    bool _ready = false;
    ServerAPICall* _call = nullptr;
    std::function<bool()> _ignoresTouch;
    std::function<void()> _onClosed;
    engine::Weak<DialogIconDetail> _iconDetail;
    engine::Weak<CharaDetailDialogInterface> _charaDetail;
    engine::Weak<DialogAccessoryDetail2> _accessoryDetail;
    engine::Weak<DialogMaterialDetail> _materialDetail;
    const std::shared_ptr<DetailDialogs*> _self = std::make_shared<DetailDialogs*>(this);
};

}  // namespace Pemo
