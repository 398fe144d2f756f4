#pragma once

#include "engine/scene/Node.h"

class CharaSprite;
class MascotChara;
namespace engine {
class Panel;
class Text;
class Timeline;
}  // namespace engine

/// A line of the tutorial under a character's face. Its letters come one by one; once all have shown for a moment,
/// a tap or the back key ends it.
class TutorialSpeechNode : public engine::Node {
public:
    static constexpr const char* LAYOUT = "built_in/tutorial0/ui_32_charaframe.csb";
    static constexpr float LETTER_INTERVAL = 0.05f;
    static constexpr float SETTLE = 0.25f;

    static TutorialSpeechNode* create() { return engine::create<TutorialSpeechNode>(); }
    TutorialSpeechNode();
    bool init() override;

    /// `icon` is the character whose face shows. False, changing nothing, when there is no face for it.
    virtual bool setMessage(int32_t icon, int32_t second, const std::string& text);
    /// Shows the next letter, or, once all show, counts the time since.
    void update(float dt) override;

    bool isFinishedDirection() const { return mShownLetters >= mLetterCount && mSinceComplete > SETTLE; }
    bool isFinished() const { return mAdvanced && isFinishedDirection(); }
    void setTouchLayoutVisible(bool visible);
    void setNextIconVisible(bool visible);

    int32_t getShownLetters() const { return mShownLetters; }
    int32_t getLetterCount() const { return mLetterCount; }
    engine::Text* getText() const { return mText; }
    engine::Node* getLayout() const { return mLayout; }
    engine::Panel* getTouchLayout() const { return mTouchLayout; }

    /// Where the parts are in a bubble's layout.
    struct Paths {
        const char* layout;
        const char* nextIcon;
        const char* nextAnimation;
        const char* text;
        const char* scheduleKey;
    };

protected:
    explicit TutorialSpeechNode(const Paths& paths) : mPaths(paths) {}
    bool _initBubble();
    /// Puts the text up letter by letter from the start.
    void _startLine(const std::string& text);
    void _advance();

    Paths mPaths;
    engine::Ref<engine::Node> mLayout;
    engine::Ref<engine::Timeline> mTimeline;
    engine::Ref<engine::Node> mNextIcon;
    engine::Ref<engine::Panel> mTouchLayout;
    engine::Text* mText = nullptr;  // in the layout
    int32_t mShownLetters = 0;
    int32_t mLetterCount = 0;
    bool mAdvanced = false;
    float mSinceComplete = 0;
};

/// A line of the tutorial in the middle of the screen, said by a whole character or by the mascot.
class TutorialSpeechNodeCenter : public TutorialSpeechNode {
public:
    static constexpr const char* CENTER_LAYOUT = "built_in/tutorial0/ui_32_opening.csb";

    static TutorialSpeechNodeCenter* create() { return engine::create<TutorialSpeechNodeCenter>(); }
    TutorialSpeechNodeCenter();
    bool init() override;

    /// `icon` below 0 shows no speaker, above 0 that character, and 0 the mascot in the mood `second`. Always true.
    bool setMessage(int32_t icon, int32_t second, const std::string& text) override;
    void onExitTransitionStarted() override;

    CharaSprite* getCharaSprite() const { return mCharaSprite; }
    engine::Node* getSpeakerHolder() const { return mSpeakerHolder; }

private:
    engine::Node* mSpeakerHolder = nullptr;  // in the layout
    engine::Node* mBalloon = nullptr;        // in the layout
    MascotChara* mMascot = nullptr;          // a child of the holder
    CharaSprite* mCharaSprite = nullptr;     // a child of the holder
};
