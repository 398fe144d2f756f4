#pragma once

#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "ui/nodes/TNodeObject.h"

#include <unordered_map>

/// A character in motion. The events of its layout's timeline are the keys of its seven poses.
///
/// In the default layout the origin is between the feet, the picture is drawn at half its size (128 x 160), and the
/// motions are those of content/layouts/characters.yaml.
class CharaSprite : public TNodeObject<CharaSprite> {
public:
    using FrameEventCallback = std::function<void(const engine::FrameEvent&)>;

    static constexpr const char* CSB_FILE_NAME = "chara/chara.csb";
    static constexpr int32_t DEFAULT_FRAME_CHANGE_RATE = 50;

    bool init() override;
    /// Replaces whoever was shown, and loops "wait".
    virtual void setup(int32_t unitId, const std::string& layout);
    virtual void setup(int32_t unitId) { setup(unitId, CSB_FILE_NAME); }

    virtual bool playAnime(const std::string& motion, bool loop, float speed = 1);
    /// Rests on the motion's first frame.
    virtual void stopAnime(const std::string& motion);
    int32_t getAnimetionFrame(const std::string& motion) const;
    /// The chance, in percent, that a blink or a flourish is shown.
    void setFrameChangeRate(int32_t percent) { mFrameChangeRate = percent; }

    engine::Node* getCsbNode() const { return mCsbNode; }
    engine::Sprite* getCharaSprite() const { return mCharaSprite; }
    engine::Timeline* getTimeline() const { return mTimelines.empty() ? nullptr : mTimelines.front().get(); }

    virtual void createFrameName(int32_t unitId);
    engine::SpriteFrame* getSpriteFrameFromKeyname(const std::string& key) const;
    engine::SpriteFrame* getSpriteFrameFromIndex(int32_t index) const;
    /// Lets the timeline's events put the sprites that they belong to into this character's poses.
    virtual void setAnimationCallback(engine::Timeline* timeline);
    /// The handler of the timeline last given to setAnimationCallback, for one that replaces it to pass events on.
    FrameEventCallback getFrameEventCallFunc() const { return mFrameEventCallback; }

    // Pictures for any screen. Only the first three load anything.

    /// Empty, and null, for an unknown character.
    static std::string getIconFilename(int32_t unitId);
    static engine::Texture* getIconTexture(int32_t unitId);
    /// True only when the sheet was loaded just now. The loading worker may call it too, to have a screen's dancers
    /// ready.
    static bool loadSpriteFrameCache(int32_t unitId);
    /// Lets go of the figures' sheets that nothing shows now. Dancers come and go at random, in tips and draws, and
    /// a sheet kept for each would grow with every switch of scenes.
    static void releaseUnusedSheets();
    static engine::SpriteFrame* globalGetSpriteFrameFromKeyname(int32_t unitId, const std::string& key);
    static engine::SpriteFrame* globalGetSpriteFrameFromIndex(int32_t unitId, int32_t index);
    /// An empty key means the first pose. With `centersFace` the face comes to lie at the origin of the parent.
    static bool setCharaSpriteFrameOnSprite(engine::Sprite* sprite, int32_t unitId, const std::string& key,
                                            bool centersFace);
    static bool setSpriteFrameForCutin(engine::Sprite* sprite, int32_t unitId);

protected:
    virtual engine::Node* _createNodeAndTimeline(const std::string& layout);

    /// From a pose's key to this character's picture of it.
    std::unordered_map<std::string, std::string> mFrameNames;
    engine::Ref<engine::Node> mCsbNode;
    std::vector<engine::Ref<engine::Timeline>> mTimelines;
    engine::Sprite* mCharaSprite = nullptr;  // owned by the layout
    int32_t mFrameChangeRate = DEFAULT_FRAME_CHANGE_RATE;
    FrameEventCallback mFrameEventCallback;

private:
    void _dropLayout();
    void _showPose(engine::Sprite* sprite, const std::string& key) const;
};
