#pragma once

#include "screens/gacha/GachaPurchaseButton.h"
#include "screens/gacha/GachaPurchasing.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/beat/Beat.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/RequestChain.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

#include <array>

class DialogConfirmGachaPurchase;
class DialogGachaProbabilityTop;
class MenuNode;
class TitleBand;
class UtilDialogManager;

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

/// The gacha top: a strip of machine banners, and for the chosen machine its pictures that page by themselves, its
/// sales period, up to three draw buttons and what the player holds of what the first one spends. A draw button asks
/// for confirmation, draws and leads into the show; the show comes back here to the same machine.
class GachaVendingmachineLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/08_gacha/ui_08_GachaTop.csb";
    static constexpr const char* CSB_PAGER = "menu/00_common/ui_00_pager_1.csb";
    static constexpr int32_t SLOT_COUNT = 3;
    static constexpr float BANNER_STEP = 429;
    static constexpr float IMAGE_STEP = 600;

    /// One dot of a page indicator.
    struct PagerEntry {
        engine::Node* node = nullptr;
        engine::Node* on = nullptr;
        engine::Node* off = nullptr;
    };

    ~GachaVendingmachineLayer() override;

    std::vector<std::string> precreateCsbFilename() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

private:
    /// The steps of a purchase, from the tap on a button to the show.
    enum class PurchaseStep {
        None,
        Settle,
        Idle,
        Resettle,
        Tapped,
        OpenConfirm,
        AwaitConfirm,
        Confirmed,
        Drawing,
        Drawn,
        BackToIdle,
        CloseConfirm,
        ToShow,
        ToAccessories,
        ToHome,
        Done,
    };

    /// The steps of the machine shown: its period and buttons, its pictures, and a change to another.
    enum class MachineStep { None, Show, Images, Run, Change };

    /// The machine banners of the selector, and what carries them along with its scroll view.
    struct Banners {
        struct Banner {
            engine::Sprite* sprite = nullptr;
        };
        std::vector<Banner> list;
        engine::Node* carrier = nullptr;
    };

    /// What shows the selected machine: its introduction pictures, its period and its buttons.
    struct GachaVendingMachine {
        struct IntroductionImage {
            engine::Sprite* sprite = nullptr;
        };

        ui::StepMachine<MachineStep> steps{MachineStep::None};
        Pemo::Touchpad images;
        std::vector<IntroductionImage> introductionImages;
        engine::Node* imageCarrier = nullptr;
        int32_t selected = 0;
        int32_t shown = -1;
        int32_t selectedImage = 0;
        int32_t shownImage = 0;
        int32_t autoAdvanced = -1;
        bool loops = false;
        float autoTimer = 0;
        std::array<Pemo::GachaPurchaseButton, SLOT_COUNT> buttons;
        std::vector<PagerEntry> imagePager;
    };

    void _makePurchaseButtons();
    void _setupPagers();
    void _wireRatesButton();
    void _preloadPictures();
    void _selectInitialGroup();
    void _runPurchase(float dt);
    void _selectTappedMachine();
    void _openConfirm();
    void _takeConfirmation();
    void _toShow();
    void _toAccessories();
    void _runMachine(float dt);
    void _runHoldings();
    void _layOutBanners();
    void _fillPeriod(const GachaDetailInfoData& gacha);
    void _placeButtons(const GachaDetailInfoData& gacha);
    void _layOutImages(const GachaDetailInfoData& gacha);
    void _carousel(float dt);
    void _rebuildPager(engine::Node* holder, std::vector<PagerEntry>& entries, int32_t count);
    void _switchScene(eSceneID scene, const Intent* intent);
    static std::vector<std::string> _introductionImages(const GachaDetailInfoData& gacha);
    const GachaDetailInfoData* _gachaAt(int32_t index) const;
    engine::Node* _find(const std::string& name) { return Pemo::findNodeByName(_layout, name, &_map); }

    TouchManager _touchManager;
    Pemo::Retainer _retainer;
    Pemo::NodeMap _map;
    Pemo::AnimationIntoBeat _beat;
    engine::Node* _layout = nullptr;
    UtilDialogManager* _dialogs = nullptr;
    MenuNode* _menu = nullptr;
    TitleBand* _titleBand = nullptr;
    DialogGachaProbabilityTop* _rates = nullptr;
    DialogConfirmGachaPurchase* _confirm = nullptr;

    Pemo::Touchpad _banners;
    engine::ScrollView* _bannerView = nullptr;
    Banners _bannerSet;
    std::vector<PagerEntry> _machinePager;
    GachaVendingMachine _machine;

    Pemo::GachaPurchaseButton _tapped;
    /// A purchase's steps; the back key asks for the way home, which an idle machine takes.
    ui::StepMachine<PurchaseStep> _purchase{PurchaseStep::None};
    bool _confirmOpen = false;
    Pemo::GachaPurchasing _purchasing;
    bool _tutorialDraw = false;
    int32_t _initialGroupId = -1;

    int32_t _holdingsKind = 0;
    int32_t _holdingsKindShown = 0;
    int64_t _ownedShown = -1;
    int64_t _freeShown = -1;
    int64_t _paidShown = -1;

    ui::RequestChain _entry;
};
