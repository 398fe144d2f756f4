#pragma once

#include "data/account/records/GachaData.h"
#include "engine/events/Listeners.h"
#include "engine/scene/Node.h"
#include "ui/pemo/nodes/ScreenHelpers.h"

namespace engine {
class Widget;
}

namespace Pemo {

/// What the player holds of what the button is paid with: the figure that every check of the price uses.
int64_t getAmountOfOwnCorrespondToGachaDetailButtonDataForCalc(const GachaDetailButtonData& button);
/// The same, no larger than the most that a screen shows of it.
int64_t getAmountOfOwnCorrespondToGachaDetailButtonDataForShow(const GachaDetailButtonData& button);
/// Nothing while the button's daily free draw waits.
int32_t getGachaPriceFromGachaDetailButtonData(const GachaDetailButtonData& button);
/// Whether what is held pays the price; the price is widened with its sign and both compared without it.
bool isGachaPricePaid(int64_t owned, int32_t price);

/// Empty for a name that could leave the folder.
std::string getGachaBannerImagePath(const std::string& name);
/// The icon of what a button is paid with; empty for none.
std::string getGachaPurchaseTypeIconPath(eGachaConsumeItemType type);
std::string getGachaPurchaseTypeIconPath(int32_t type);
std::string getGachaPurchaseTypeIconPath(const GachaDetailButtonData& button);

/// The buttons of a machine in the gacha list, in order; null when the list lacks that machine.
const GachaDetailInfoData* findGachaByGroupId(int32_t groupId);

/// One draw button of a machine. The screen keeps it by value, loads its two looks once and hands them over; the
/// button places one of them, fills it from the gacha list and keeps the price's colour up to date with the holdings.
class GachaPurchaseButton {
public:
    /// Answers whether it took the touch.
    using TouchFunction = std::function<bool(engine::Widget*, engine::TouchPhase)>;

    static constexpr const char* CSB_BUTTON = "menu/08_gacha/ui_08_GachaButton.csb";
    static constexpr const char* CSB_BUTTON_RARE = "menu/08_gacha/ui_08_GachaButton_rare.csb";

    /// The two looks, which the screen keeps alive for its whole life.
    void setLayouts(engine::Node* normal, engine::Node* rare)
    {
        _normal = normal;
        _rare = rare;
    }

    /// Places the button of that index of the machine under the parent. Places nothing, keeping the record it had,
    /// when the list lacks the machine or the machine that button. In message mode it shows a prompt in place of its
    /// number of draws.
    void prepareGachaButton(int32_t groupId, int32_t buttonIndex, bool messageMode, engine::Node* parent,
                            TouchFunction onTouch);
    /// Takes the placed look off its parent, keeping it for the next preparation.
    void disposeGachaButton();

    const GachaDetailButtonData& getButtonData() const { return _button; }
    int32_t getGroupId() const { return _groupId; }
    int32_t getButtonIndex() const { return _buttonIndex; }

private:
    void _refreshPrice(bool forced);

    engine::Node* _normal = nullptr;
    engine::Node* _rare = nullptr;
    engine::Node* _inUse = nullptr;
    GachaDetailButtonData _button;
    int32_t _groupId = 0;
    int32_t _buttonIndex = 0;
    engine::Ref<Updater> _refresher;  // rides on the placed look
    uint64_t _shownOwned = 0;
};

}  // namespace Pemo
