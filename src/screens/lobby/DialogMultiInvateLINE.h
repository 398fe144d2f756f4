#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>
#include <string>

struct StageInfo;

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

/// The invitation that the host of a new room is about to send through the messenger: the message, with the stage
/// and the room's invitation address, to send or to cancel. The owner reads the composed message on send.
class DialogMultiInvateLINE : public TNodeObject<DialogMultiInvateLINE, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/14_multi/ui_14_DialogLineInvite.csb";
    static constexpr int32_t MESSAGE_TITLE = 160055;
    static constexpr int32_t MESSAGE_FORMAT = 160056;
    /// The shown address breaks after every 47 characters.
    static constexpr size_t LINE_LENGTH = 47;

    std::function<void()> sendFunc;
    std::function<void()> cancelFunc;

    bool init() override;
    void setup();
    /// Does nothing without a stage.
    void openDialog(const StageInfo* stage, const std::string& url);
    void openDialog() override {}
    void closeDialog(bool force = false) override;
    void update(float) override {}

    const std::string& getMessage() const { return _message; }
    /// The address as the dialog shows it: a line break after every 47 characters, length / 48 times.
    static std::string breakLines(const std::string& url);
    /// The title of the co-op schedule that holds the stage; empty when there is none.
    static std::string eventTitleOf(int32_t stageId);

private:
    void setupScrollFrame();
    engine::Node* _layout = nullptr;
    engine::Node* _fade = nullptr;
    engine::Text* _text = nullptr;
    std::string _message;
    engine::ScrollView* _scrollView = nullptr;
};
