#pragma once

#include "data/master/AssetObjectData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/ScrollDialogMachine.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

/// What a thing that is not a dancer is: its icon and count, its name, its explanation and a title for its kind, in
/// the smallest scroll. It opens on a long press of an icon, and closes by its button or a tap beside it.
class DialogIconDetail : public TNodeObject<DialogIconDetail, DialogBase> {
public:
    enum Type : int32_t {
        TYPE_NONE = 0,
        TYPE_ITEM = 1,
        TYPE_TITLE = 2,
        TYPE_JOIN_PROOF = 3,
        TYPE_UNIT_EXP_ITEM = 4,
        TYPE_SOUL = 5,
        TYPE_MEDAL = 6,
        TYPE_DIAMOND = 7,
        TYPE_CHIP = 8,
        TYPE_UNSUPPORTED_9 = 9,
        TYPE_UNSUPPORTED_10 = 10,
        TYPE_UNSUPPORTED_11 = 11,
        TYPE_MISCELLANEOUS = 12,
    };
    /// The steps of its scroll window.
    using State = ui::ScrollDialogMachine::Step;

    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_DialogItemDetails.csb";
    static constexpr const char* CSB_FILE_NAME_SOUL = "menu/00_common/ui_00_KakeraIcon.csb";

    bool init() override;
    void setup();
    void setArg(Type type, int32_t id, int32_t count, bool isNew);
    void setArg(eServerObjectType type, int32_t id, int32_t count, bool isNew);
    static Type serverObjectType2DialogType(eServerObjectType type);
    static bool isSupportType(eServerObjectType type) { return serverObjectType2DialogType(type) != TYPE_NONE; }
    /// The system message that names the kind.
    static int32_t titleMessageOf(Type type);

    /// Closes itself through its states.
    void closeDialog(bool force = false) override;
    bool isSomethingBusy() const { return false; }
    bool closeSomething();
    void update(float dt) override;

    /// The icon, or none; fills the texts only when there is one.
    static engine::Node* getIconAndNameAndComment(Type type, eServerObjectType serverType, int32_t id, int32_t count,
                                                  bool isNew, std::string& name, std::string& comment);

    State getState() const { return _scroll.step(); }
    engine::Node* getLayout() const { return _layout; }

private:
    void _fill();

    ui::Element _layout;
    ui::Element _frame;  // the scroll, whose timeline unrolls it
    ui::Element _label;  // the icon, the name and the explanation
    engine::Node* _container = nullptr;
    bool _isSet = false;
    Type _type = TYPE_NONE;
    eServerObjectType _serverType = ServerObjectType_None;
    int32_t _id = 0;
    int32_t _count = 0;
    bool _isNew = false;
    ui::ScrollDialogMachine _scroll{*this};
};
