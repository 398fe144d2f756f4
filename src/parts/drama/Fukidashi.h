#pragma once

#include "engine/scene/Scene.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <memory>

class RichText;

namespace engine {
class Text;
}

namespace nsCharaGeki {

enum class FukidashiMode : int32_t { Balloon = 0, Narration = 1 };
enum class FukidashiFrameType : int32_t { Normal = 0, Exclaim = 1 };
enum class FukidashiTsunoPosition : int32_t { Left = 0, Center = 1, Right = 2 };

/// The speech balloon of a drama, which also serves as the window of the narrator.
class Fukidashi : public TNodeObject<Fukidashi, engine::Layer> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/characterplay/ui_00_TalkBalloon.csb";
    static constexpr const char* ANIMATION_APPEAR = "animation0";
    static constexpr const char* ANIMATION_NEXT_PAGE = "PageAnime";

    Fukidashi();
    ~Fukidashi() override;
    bool init() override;

    /// Clears the message.
    void setMode(FukidashiMode mode);
    FukidashiMode getMode() const { return _mode; }
    void setFrameType(FukidashiFrameType type);
    void hideFrame();
    void showTsunoPosition(FukidashiTsunoPosition position);
    void setTsunoVisible(bool enabled);
    void showTalkerName(const std::string& name);

    /// A balloon pops in; the narrator's text fades in where it stands.
    void showMessage(const std::string& message, const std::string& name);
    void fadeMessage(float duration, uint8_t opacity);
    void hideMessage(float duration);
    /// Waits for the balloon to have appeared.
    void showTapIndicator(bool show);
    bool isMessageWindowAppearing() const;

    engine::Text* getMessageText() const;

private:
    enum class Alignment { Left, Center };

    void _setAlignment(Alignment alignment);
    void _applyTapIndicator();

    ui::Element _layout;
    std::unique_ptr<RichText> _message;
    FukidashiMode _mode = FukidashiMode::Balloon;
    FukidashiFrameType _frameType = FukidashiFrameType::Normal;
    FukidashiTsunoPosition _tsuno = FukidashiTsunoPosition::Left;
    engine::Size _textArea;
    bool _pendingTapIndicator = false;
    bool _tsunoEnabled = true;
};

}  // namespace nsCharaGeki
