#pragma once

#include "data/account/records/GachaData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/TNodeObject.h"

class DialogWebView;
class ServerAPICall;

namespace engine {
class ScrollView;
}

/// The rates of a machine: one button for each table that its buttons draw from. A button asks the server for that
/// table's page and shows it in a web page window.
class DialogGachaProbabilityTop : public TNodeObject<DialogGachaProbabilityTop, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/08_gacha/ui_08_DialogGachaDetail_0.csb";
    static constexpr const char* CSB_TEXT = "menu/08_gacha/ui_08_TeikyouText.csb";
    static constexpr const char* CSB_BUTTON = "menu/08_gacha/ui_08_Button_y.csb";
    static constexpr const char* CSB_BUTTON_SPECIAL = "menu/08_gacha/ui_08_Button_r.csb";
    static constexpr float ROW_HEIGHT = 130;

    ~DialogGachaProbabilityTop() override;
    bool init() override;
    void setup();
    void setArg(int32_t groupId, ServerAPICall* call);
    void openDialog() override;
    /// Refused while its request runs, an error shows, or the page is open.
    void closeDialog(bool force = false) override;
    void decidedFunc();
    void execGetProbDataFromServer(const GachaProbabilityInfoData* entry);
    /// Lists the tables of the machine given by setArg again.
    void resetProbabilityTop();

    const std::vector<GachaProbabilityInfoData>& getEntries() const { return _entries; }

private:
    void setupScrollFrame();
    void initTouchEventListener();
    void _closeAndDecide(eSE_INDEX sound);
    bool _isBusy() const;

    int32_t _groupId = 0;
    ServerAPICall* _call = nullptr;
    const GachaDetailInfoData* _gacha = nullptr;
    std::vector<GachaProbabilityInfoData> _entries;
    engine::Node* _layout = nullptr;
    engine::ScrollView* _scroll = nullptr;
    DialogWebView* _webView = nullptr;
};
