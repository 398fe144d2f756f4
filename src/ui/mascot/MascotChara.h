#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class RenderTarget;
}

/// The mascot, about the node's origin. She is drawn through a texture, so that she can be translucent as a whole.
class MascotChara : public TNodeObject<MascotChara> {
public:
    enum eMascotStatus : int32_t {
        STATUS_NONE = -1,
        STATUS_ANGRY,
        STATUS_HAPPINESS,
        STATUS_JOY,
        STATUS_NORMAL,
        STATUS_SAD,
        STATUS_SURPRISED,
        STATUS_TROUBLE_1,
        STATUS_TROUBLE_2,
        STATUS_LEFT,
        STATUS_RIGHT,
        STATUS_BACK,
    };

    /// Shows an expression at the usual opacity. The current one, or an unknown one, changes nothing.
    void setup(eMascotStatus status, bool play);
    eMascotStatus getStatus() const { return _status; }

    void playAnime(float speed);
    void stopAnime();
    /// From 0 to 1.
    void setMascotOpacity(float opacity);
    /// Off at first, and nothing shows until it is on.
    void setRenderEnabled(bool enabled) { _renderEnabled = enabled; }

    void update(float dt) override;

private:
    ui::Element _layout;
    engine::RenderTarget* _canvas = nullptr;  // a child
    eMascotStatus _status = STATUS_NONE;
    bool _renderEnabled = false;
};
