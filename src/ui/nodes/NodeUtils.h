#pragma once

#include "base/sound/SoundIndex.h"
#include "engine/scene/Node.h"

namespace engine {
class Layer;
class Panel;
class SpriteFrame;
class Text;
class Texture;
class Widget;
}  // namespace engine

class ServerAPICall;
struct AbilityDataBase;

/// Helpers over the node tree. All of them accept null nodes.
class NodeUtils {
public:
    class CommonDesignButtonState;

    /// Answers whether the button is to look pressed.
    using PressHandler = std::function<bool(engine::Widget*, engine::TouchPhase)>;
    /// Answers whether it acted, and so whether the sound plays.
    using Handler = std::function<bool()>;

    // Lookup, by the patterns of Node::find

    template <class T = engine::Node>
    static T* findChild(const engine::Node* node, std::string_view path)
    {
        return node ? node->find<T>(path) : nullptr;
    }
    template <class T = engine::Node>
    static std::vector<T*> findChildren(const engine::Node* node, std::string_view path)
    {
        return node ? node->findAll<T>(path) : std::vector<T*>();
    }

    // Buttons. ButtonGroup::wire is the short way to one that takes part in the button lock.

    /// While the button is held `animNode` grows, `zOrderNode` comes to the front, and `linked` behaves as if held.
    static void setCommonDesignButtonScalingAnimationAndAddTouchEvent4(engine::Widget* button, engine::Node* animNode,
                                                                       engine::Node* zOrderNode, engine::Widget* linked,
                                                                       PressHandler handler);
    static void setCommonDesignButtonScalingAnimationAndAddTouchEvent3(engine::Widget* button, engine::Node* animNode,
                                                                       engine::Widget* linked, PressHandler handler);
    /// These two retired forms do nothing.
    static void setCommonDesignButtonScalingAnimationAndAddTouchEvent(
        engine::Widget*, const std::function<void(engine::Widget*, engine::TouchPhase)>&)
    {}
    static void setCommonDesignButtonScalingAnimationAndAddTouchEvent2(engine::Widget*, const PressHandler&) {}

    /// False unless there is a button and a handler.
    static bool addClickEventListenerCommonDesignButton(engine::Widget* button, engine::Node* animNode, Handler onClick,
                                                        eSE_INDEX sound);
    static bool addClickEventListenerCommonDesignButton(engine::Widget* button, Handler onClick, eSE_INDEX sound);
    static bool addClickEventListenerCommonDesignButtonWithParent(engine::Widget* button, Handler onClick,
                                                                  eSE_INDEX sound);
    static bool addClickEventListener(engine::Widget* widget, Handler onClick, eSE_INDEX sound);

    // Listeners

    /// Hears the key whether the node is visible or not. A handler that acts keeps it from the nodes behind.
    static engine::KeyListener* addEventListenerBackKey(engine::Node* node, Handler onBack,
                                                        eSE_INDEX sound = SE_SYS_CANSEL);
    /// These three send input to the layer's own handlers.
    static bool addEventListenerTouchOneByOne(engine::Layer* layer);
    static bool addEventListenerTouchAllAtOnce(engine::Layer* layer);
    static bool addEventListenerKeyboard(engine::Layer* layer);

    // Covers

    /// Panels that swallow every touch, and move over the whole screen as they enter it.
    static engine::Panel* createFadeLayout(engine::Rgb color = engine::colors::black, uint8_t opacity = 128);
    static engine::Panel* createTouchLayout();
    /// Black bars over what lies beyond the backgrounds; null when nothing does.
    static engine::Node* createLetterBoxNode(bool topBottom, bool leftRight);

    /// Every descendant, but not the node itself.
    static void pauseRecursively(engine::Node* node, bool pause);
    /// For the scroll view at that path or, without one, the node itself.
    static bool setupCommonDesignScrollViewBar(engine::Node* node, const std::string& path = {});

    // Pictures

    static engine::Texture* loadAbilityIcon(int32_t id);
    static engine::Texture* loadSkillIcon(int32_t id);
    /// The same picture from the sheet of every skill icon, on which the battle draws its icons in one call.
    static engine::SpriteFrame* loadSkillIconFrame(int32_t id);
    static engine::Texture* loadItemIcon(int32_t id);
    /// Null outside 1 to 5.
    static engine::SpriteFrame* getRarityStarSprite(int32_t rarity);
    /// The key that the cost kinds 7 to 9 stand for; empty for any other.
    static std::string getCostIconImagePath(int32_t kind);

    // Changes of a parameter: blue for a gain, red for a loss, white for none

    static engine::Rgb getParameterTextColor(int32_t change);
    static engine::Rgba getParameterTextColor4B(int32_t change) { return getParameterTextColor(change); }
    static void setParameterTextColor(engine::Node* node, int32_t change);
    /// Fill the balloon's "pq_Number", with a sign or with an arrow. No change hides it.
    static void initParameterBalloon(engine::Node* balloon, int32_t change, bool visible);
    static void initParameterBalloonUpDown(engine::Node* balloon, int32_t change, bool visible);
    /// Blinks that share a start time, from getMilliseconds, keep in step; 0 means now.
    static void startParameterBalloonBlink(engine::Node* text, engine::Node* balloon, int32_t change,
                                           int64_t startMs = 0);
    static void stopParameterBalloonBlink(engine::Node* text);
    static int64_t getMilliseconds();

    // Characters

    /// Whether the character, in any of its forms, has a bonus in the event or season that is running.
    static bool isLiveEffectiveUnit(int32_t unitId);
    static bool isAdventEffectiveUnit(int32_t unitId);
    static bool isBattleEffectiveUnit(int32_t unitId);

    /// The best-fitting ticket that the player holds, else the best-fitting one, else 0.
    static int32_t getSkillLevelUpItemId(int32_t unitId);
    static int32_t getLeaderSkillLevelUpItemId(int32_t unitId);
    static int32_t getSkillLevelUpItemIdCommon(int32_t unitId, int32_t kindMask);

    /// The screen ids choose the font sizes; 0 keeps the layout's.
    static void setParamToLeaderSkillFrame(engine::Node* frame, const AbilityDataBase* ability, int32_t level,
                                           int32_t nameScreenId, int32_t descriptionScreenId);
    /// Then reloads the user's record. False, with nothing sent, when the current team has no leader.
    static bool setCurrentLeaderToRentalUnit(ServerAPICall* call, int32_t slot, std::function<void()> onDone);
};
