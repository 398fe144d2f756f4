#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <memory>

class CharaSprite;
class MascotChara;
class RichText;
class SoundPlayer;

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace nsCharaGeki {

enum class AnimeType : int32_t { None = 0, Talk = 1, Hop = 2, BigHop = 3, Pulse = 4 };

/// What a drama puts on the stage: a character, the mascot, a picture or a text. What one cannot do, it ignores.
class GekiNode : public engine::Node {
public:
    virtual void changePosition(float duration, engine::Vec2 position);
    virtual void changeScale(float duration, float scale);
    virtual void animate(AnimeType, bool /*loop*/) {}
    virtual void changePattern(const std::string&) {}
    /// To an opacity from 0 to 255.
    virtual void fade(float, uint8_t) {}
    /// The player of the voice, or null.
    virtual SoundPlayer* playVoice(const std::string&) { return nullptr; }
    virtual void setFontSize(int32_t) {}
    virtual void setOutline(engine::Rgba, int32_t) {}

protected:
    /// Fades the node now or over time, in place of a fade under way.
    static void fadeNode(engine::Node* node, float duration, uint8_t opacity);
};

/// A dancer, standing on the stage about its feet.
class GekiChara : public TNodeObject<GekiChara, GekiNode> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/characterplay/ui_00_TalkChara.csb";

    bool init() override;
    void setup(int32_t unitId);
    int32_t getUnitId() const { return _unitId; }
    CharaSprite* getCharaSprite() const { return _sprite; }

    void changePosition(float duration, engine::Vec2 position) override;
    void animate(AnimeType type, bool loop) override;
    void changePattern(const std::string& name) override;
    void fade(float duration, uint8_t opacity) override;
    SoundPlayer* playVoice(const std::string& cue) override;

private:
    int32_t _unitId = -1;
    ui::Element _layout;
    CharaSprite* _sprite = nullptr;  // a child of the layout
    engine::Vec2 _offset;
};

/// The navigator.
class GekiMascot : public TNodeObject<GekiMascot, GekiNode> {
public:
    static constexpr int32_t VOICE_OWNER = 9001;

    bool init() override;
    void changePattern(const std::string& name) override;
    SoundPlayer* playVoice(const std::string& cue) override;

    /// The mascot's expression by its name in a script; -1 for none.
    static int32_t statusOfPattern(const std::string& name);

private:
    MascotChara* _mascot = nullptr;  // a child
};

class GekiImage : public TNodeObject<GekiImage, GekiNode> {
public:
    /// A picture that cannot be made leaves the object empty.
    void setup(const std::string& path);
    void fade(float duration, uint8_t opacity) override;
    engine::Sprite* getSprite() const { return _sprite; }

private:
    engine::Sprite* _sprite = nullptr;  // a child
};

class GekiText : public TNodeObject<GekiText, GekiNode> {
public:
    static constexpr const char* FONT = "fonts/Display.ttf";
    static constexpr float FONT_SIZE = 32;

    GekiText();
    ~GekiText() override;
    bool init() override;
    /// With colour runs.
    void setRichText(const std::string& text);
    engine::Text* getText() const { return _text; }

    void fade(float duration, uint8_t opacity) override;
    void setFontSize(int32_t size) override;
    void setOutline(engine::Rgba color, int32_t width) override;

private:
    engine::Text* _text = nullptr;  // a child
    std::unique_ptr<RichText> _rich;
};

}  // namespace nsCharaGeki
