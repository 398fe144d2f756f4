#pragma once

#include "base/sound/SoundIndex.h"
#include "data/account/MailDataManager.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

#include <map>
#include <optional>

class MenuNode;
class PostDataKVS_Interface;
class ScrollFrameParts;
struct PostDataKVS_mailReceive;
struct PostDataKVS_mailDeleteRead;

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

namespace ui {
enum class FrameSiblings : uint8_t;
}

/// The present box: the player's messages, unread first. A message opens with its text and links; its presents are
/// received one message at a time, or those of every ordinary unread message at once; read messages are deleted one
/// by one or all together. The box changes its own copy, the manager and the rows at once and never waits for the
/// server's answers: the next visit lists what the server holds.
class MailLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_MAIL = "menu/22_mail/ui_22_Mail.csb";
    static constexpr const char* CSB_LABEL = "menu/22_mail/ui_22_Mail_Label.csb";
    static constexpr const char* CSB_DETAIL = "menu/22_mail/ui_22_DialogDetail.csb";
    static constexpr const char* CSB_PRESENT = "menu/22_mail/ui_22_DialogPresentReceive.csb";
    static constexpr const char* CSB_RECEIVE_ALL = "menu/22_mail/ui_22_DialogReceiveComp.csb";
    static constexpr const char* NN_DIALOG_PARENT = "generatedNode_originalDialogParent";
    static constexpr const char* NN_DETAIL_DIALOG_PARENT = "generatedNode_detaillDialogParent";
    static constexpr const char* ICON_READ = "menu/22_mail/png/22_OpenIcon.png";
    static constexpr const char* ICON_READ_OPERATOR = "menu/22_mail/png/22_OpenIcon_Unei.png";
    static constexpr const char* ICON_UNREAD_OPERATOR = "menu/22_mail/png/22_UnopenedIcon_Unei.png";
    static constexpr const char* ICON_UNREAD = "menu/22_mail/png/22_UnopenedIcon.png";
    static constexpr int32_t MOST_LISTED = 999;

    /// One link of a message text, in UTF-16 units of the text without its tags; `end` is past the address.
    struct UrlReplace {
        int32_t start = 0;
        int32_t end = 0;
        std::string url;
        std::u16string url16;
    };

    /// The boxes of a link's glyphs on one line, from the first to the last index of the address (both included).
    struct LinkLine {
        int32_t first = 0;
        int32_t last = 0;
    };

    /// A glyph of the text, as far as the link needs it: its left edge, width and the middle of its height.
    struct GlyphBox {
        float left = 0;
        float width = 0;
        float middle = 0;
    };

    /// Takes the link tags out of the text; the spans in the order they stand. An opening tag without a closing one
    /// is dropped alone; a closing tag before its opening one is dropped with it, and makes no link.
    static std::vector<UrlReplace> takeUrlSpans(std::u16string& text);
    /// Splits the glyphs of an address into lines. A missing glyph (a blank) ends a line, and the next one begins at
    /// the next glyph that exists.
    static std::vector<LinkLine> splitLinkLines(const std::vector<std::optional<GlyphBox>>& glyphs, float lineHeight);
    /// A title that fits the row: a wide character counts twice, and one that passes 28 units is cut with "…".
    static std::string shortenTitle(const std::string& title);
    /// Whole days left until the limit, from 0 to 99.
    static int32_t daysLeft(int32_t receiveLimit, int32_t now);

    std::vector<std::string> precreateCsbFilename() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void setupBaseLayout();
    void setupMenu(engine::Node* root);
    void setupList();
    void setupListLabel(engine::Node* row, int32_t index, int32_t now);
    void setupListWithKeepPosition();
    void updateListButtons();
    bool isUnreadMailExist() const;
    bool isReadMailExist() const;

    void showContent(int32_t index);
    void showPresent(const MailData& mail);
    void setupPresentIcons(engine::Node* dialog, const std::string& scrollPath,
                           const std::vector<MailPresentData>& presents, int32_t perRow, float columnStep,
                           float rowStep, float margin, float scale, float leftShift);
    void readMails();
    void deleteMail(int32_t index);
    void deleteReadMails();
    void confirm(const std::string& title, const std::string& text, const std::string& first, const std::string& second,
                 std::function<void(bool)> answer);

    void sendReceived(PostDataKVS_mailReceive& record, std::function<void(bool)> done);
    void sendDeleteRead(PostDataKVS_mailDeleteRead& record, std::function<void(bool)> done);
    void sendUpdateUserData(std::function<void(bool)> done);

    void formatUrlMessage(const std::string& message, engine::Node* container, engine::Text* text);
    void replaceUrlToButton(const UrlReplace& span, engine::Node* container, engine::Text* text, int32_t length);

private:
    void _receiveOne(int32_t index);
    void _showOpened(engine::Node* row, const MailData& mail);
    void _send(PostDataKVS_Interface& record, std::function<void(bool)> done);
    engine::Node* _dialogParent() const;
    /// Puts a new frame round a dialog of the box; the frame closes with the dialog.
    /// Works the dialog's nested frame; `content` goes onto its paper after the siblings that move.
    void _frame(engine::Node* dialog, const char* frameName, int32_t title, ui::FrameSiblings siblings,
                engine::Node* content = nullptr);
    /// The present dialog leaves the icon long press off: the detail dialog under it is still open.
    void _closeDialog(engine::Node* dialog, bool releasesMenu = true);

    TouchManager _touchManager;
    engine::Node* _root = nullptr;
    engine::ScrollView* _list = nullptr;
    /// A box holds up to 999 messages: only the rows in sight have nodes.
    ui::RecyclingList _rows;
    engine::Text* _note = nullptr;
    float _rowHeight = 0;
    engine::Ref<ScrollFrameParts> _frameParts;  ///< of the dialog opened last
    /// The present dialog opens over the detail dialog, and each keeps its frame until it closes.
    std::map<engine::Node*, engine::Ref<ScrollFrameParts>> _dialogFrames;
    std::vector<MailData> _mails;
    std::vector<MailPresentData> _presents;
    eSE_INDEX _openSound = SE_SYS_POPUP;
    Pemo::DetailDialogs _details;
    Pemo::HoldingDownWatcher _holding;
    MenuNode* _menu = nullptr;
    ButtonGroup _buttons{&_touchManager};
    ui::RequestChain _entry;
};
