/*
 * Shows a Play button that either begins the stage at once or first opens a DialogsOnStaminaShort
 * chain. The chain itself decides whether stamina is short, and when it closes, its isResolved
 * flag decides between the begin request and a message in the status text. The chain and the begin
 * share one ServerAPICall. Two journeys use the stand, one with the default cost and one with a
 * fixed cost of 30.
 */
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/shop/DialogsOnStaminaShort.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr int32_t STAGE_ID = 101;
constexpr int32_t DIALOG_Z = 10;
constexpr int32_t COSTLY_STAMINA = 30;

/// A stand-in for a stage's set-up: its one button begins the sample's first stage, and a player who is short of
/// stamina meets the chain that recovers it first.
class StaminaChainStand : public Node {
public:
    /// Negative for the stage's own cost.
    explicit StaminaChainStand(int32_t needStamina = -1) : _needStamina(needStamina) {}

    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create("Ready", FONT, 28);
        _status->setName("Status");
        _status->setPosition(320, 980);
        addChild(_status);
        _call.setParentNode(this, 100);

        Button* button = Button::create("ui/button/violet.png");
        button->setName("Play");
        button->setInsets({36, 0, 36, 0});
        button->setFixedSize({264, 72});
        button->setPosition({320, 200});
        Text* label = Text::create("Play", FONT, 28);
        label->setPosition(132, 38);
        button->addChild(label);
        addChild(button);
        _buttons.setTouchManager(&_lock);
        _buttons.wire(button, [this] { _play(); });
        return true;
    }

private:
    // Each press creates a fresh chain, which joins the scene only if stamina is short.
    void _play()
    {
        auto* chain = DialogsOnStaminaShort::create();
        // Set before isStaminaShort is asked, so that the check already works with the stand's
        // price: -1 by default, 30 in the costly journey.
        chain->needStamina = _needStamina;
        if (!chain->isStaminaShort(STAGE_ID))
            return _begin();
        chain->serverCall = &_call;
        // The chain stores this function, so a strong reference to itself would keep it alive in a
        // cycle. If the chain is already gone when the function runs, that counts as not resolved.
        chain->closedFunc = [this, chain = Weak<DialogsOnStaminaShort>(chain)] {
            if (chain && chain->isResolved)
                _begin();
            else
                _status->setString("Not enough stamina");
        };
        chain->setup(STAGE_ID, nullptr, -1);
        addChild(chain, DIALOG_Z);
    }

    void _begin()
    {
        PostDataKVS_beginStage request;
        request.m_stage_id = STAGE_ID;
        request.team_no = 1;
        // Any non-null response counts as begun; its content is not looked at.
        _call.request(request, [this](HttpClient*, HttpResponse* response) {
            _status->setString(response ? "The stage began" : "The stage did not begin");
        });
    }

    const int32_t _needStamina;
    ServerAPICall _call;
    TouchManager _lock;
    ButtonGroup _buttons;
    Text* _status = nullptr;
};

const journey::TestScene staminaChain("stamina-chain", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StaminaChainStand>();
});

/// The same with a price that a tired veteran cannot pay.
const journey::TestScene staminaChainCostly("stamina-chain-costly", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StaminaChainStand>(COSTLY_STAMINA);
});

}  // namespace
