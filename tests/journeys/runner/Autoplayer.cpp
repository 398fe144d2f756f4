#include "journeys/runner/Autoplayer.h"

#include "battle/engine/chart/TargetKinds.h"
#include "engine/widgets/LoadingBar.h"
#include "journeys/runner/Failure.h"
#include "journeys/runner/Screen.h"
#include "screens/battle/board/InspirationDrawParam.h"
#include "screens/battle/board/InspirationNode.h"
#include "shell/scene/CustomSceneManager.h"

#include <limits>

using engine::Node;
using engine::Vec2;

namespace journey {
namespace {

/// How far a finger moves in one frame: quick, yet every target on the way is passed close by.
constexpr float fingerStep = 40;
/// How far apart two targets of a chain may lie for the finger to go from one to the next.
constexpr float longestLeg = 240;
/// A target that runs from the finger for this long is let go, with the chain so far.
constexpr int longestLegFrames = 60;
/// What the finger keeps clear of a noise's picture.
constexpr float noiseClearance = 12;
/// How near a noise the finger must come for the battle to feel it.
constexpr float noiseReach = 15;
/// For a target whose picture cannot be measured.
constexpr float fallbackRadius = 48;
/// Between two turns the board stays empty for a while, after a sweep of at least this many targets.
constexpr int framesBetweenTurns = 8;
constexpr size_t targetsOfASweep = 2;
constexpr int framesBetweenBooths = 90;
constexpr int framesAfterChain = 2;
constexpr float fullGauge = 99.5f;
/// A chain worth a picture, and how long after its release the burst is at its brightest.
constexpr size_t longChain = 3;
constexpr int framesToBurst = 6;
constexpr int framesToCutIn = 20;
constexpr size_t targetsOfAFever = 3;
/// While the board stays empty this long, the bot taps the stage, where nothing but a speech would take it.
constexpr int framesBeforeHurrying = 150;
constexpr Vec2 hurryingPoint{320, 600};
/// The buttons of the menus that may open over the battle: pause, continue, retire.
constexpr std::array menuButtons{"//ContinueButton", "//ResumeButton", "//CancelButton"};

struct Target {
    uint32_t id = 0;
    Vec2 point;  // in the world
    eColorIndex color = eColorIndex::None;
    eInspirationType type = eInspirationType::None;
    float reach = 0;  // half the size of its picture
};

/// The part of a booth that takes a touch, where its skill gauge shows full.
struct Booth {
    engine::Rect area;
};

void collectTargets(Node* node, std::vector<InspirationNode*>& found)
{
    if (!node)
        return;
    if (auto* target = dynamic_cast<InspirationNode*>(node)) {
        found.push_back(target);
        return;
    }
    for (Node* child : node->getChildren())
        collectTargets(child, found);
}

bool isLit(const InspirationNode& node)
{
    return node.isAliveStatus() && node.isVisible() && !(node.getEffect() & InspirationEffect::Banned);
}

/// Half the size of the target's picture as it is drawn now, swelling and all.
float drawnRadius(const InspirationNode& node)
{
    const Node* picture = node.tryFind("//pq_sprite");
    const engine::Rect box = picture ? picture->getScreenBox() : engine::Rect();
    return box.isEmpty() ? fallbackRadius : std::max(box.size.width, box.size.height) / 2;
}

Target sightOf(const InspirationNode& node)
{
    return {node.getID(), designOrigin() + node.getPosition(), node.getColorIndex(), node.getInspirationType(),
            drawnRadius(node)};
}

float distanceToSegment(Vec2 from, Vec2 to, Vec2 point)
{
    return distance_ls_p(from - designOrigin(), to - designOrigin(), point - designOrigin());
}

int32_t currentScene()
{
    return static_cast<int32_t>(CustomSceneManager::getInstance()->getCurrentSceneID());
}

}  // namespace

/// What the bot makes of one frame.
struct Autoplayer::Sight {
    std::vector<Target> targets;  // that a chain may take
    std::vector<Target> noises;
    std::vector<Booth> booths;
    int32_t selected = 0;
    std::vector<uint32_t> unselected;  // every lit target and noise that no finger holds

    Sight()
    {
        std::vector<InspirationNode*> nodes;
        collectTargets(engine::director().getRunningScene(), nodes);
        for (const InspirationNode* node : nodes) {
            if (!isLit(*node))
                continue;
            if (node->isSelected()) {
                ++selected;
                continue;
            }
            unselected.push_back(node->getID());
            const eInspirationType type = node->getInspirationType();
            if (checkTypeIsNoise(type))
                noises.push_back(sightOf(*node));
            else if (checkTypeIsInspiration(type))
                targets.push_back(sightOf(*node));
        }
        for (Node* visible : visibleNodes([](const Node& node) { return node.getName() == "pq_gauge"; })) {
            const auto* gauge = dynamic_cast<engine::LoadingBar*>(visible);
            if (!gauge || gauge->getPercent() < fullGauge)
                continue;
            // A gauge that is still cooling down blinks grey; a charged one is drawn in its own colours.
            if (gauge->getDisplayedColor() != engine::Rgba(255, 255, 255, gauge->getDisplayedColor().a))
                continue;
            for (const Node* booth = visible->getParent(); booth; booth = booth->getParent())
                if (const Node* area = booth->tryFind("//pq_collision")) {
                    booths.push_back({area->getScreenBox()});
                    break;
                }
        }
    }

    bool isClear(Vec2 from, Vec2 to) const
    {
        return std::ranges::none_of(noises, [&](const Target& noise) {
            return distanceToSegment(from, to, noise.point) <= noise.reach + noiseClearance;
        });
    }

    /// Whether the board looks like a player's turn rather than a fever, where all but hearts shine in rainbow.
    bool looksLikePlayerTurn() const
    {
        return std::ranges::any_of(targets, [](const Target& target) {
            return target.color >= eColorIndex::Blue && target.color <= eColorIndex::Yellow;
        });
    }

    /// In fever every target but the hearts shines in rainbow.
    bool looksLikeFever() const
    {
        const auto rainbows = std::ranges::count(targets, eColorIndex::Rainbow, &Target::color);
        return static_cast<size_t>(rainbows) >= targetsOfAFever && !looksLikePlayerTurn();
    }

    /// The longest chain of one colour that a finger can draw from target to target without crossing a noise.
    std::vector<uint32_t> bestChain() const
    {
        std::vector<uint32_t> best;
        for (const Target& start : targets) {
            std::vector<const Target*> chain{&start};
            for (;;) {
                const Target* next = nullptr;
                float nearest = longestLeg;
                for (const Target& candidate : targets) {
                    const float distance = candidate.point.distance(chain.back()->point);
                    if (candidate.color != start.color || distance > nearest ||
                        std::ranges::count(chain, &candidate) > 0 || !isClear(chain.back()->point, candidate.point))
                        continue;
                    next = &candidate;
                    nearest = distance;
                }
                if (!next)
                    break;
                chain.push_back(next);
            }
            const bool startsClear = isClear(start.point, start.point);
            if (startsClear && chain.size() > best.size()) {
                best.clear();
                for (const Target* target : chain)
                    best.push_back(target->id);
            }
        }
        return best;
    }

    const Target* find(uint32_t id) const
    {
        const auto found = std::ranges::find(targets, id, &Target::id);
        return found == targets.end() ? nullptr : &*found;
    }
};

Autoplayer::Autoplayer(Session& session, Options options)
    : _session(session), _finger(session), _options(options), _scene(currentScene())
{}

void Autoplayer::play()
{
    while (!_shouldStop()) {
        if (_frames >= Session::framesIn(longestBattle))
            throw Failure("the battle did not end in {} minutes", longestBattle / 60);
        const Sight sight;
        _watchTurns(sight);
        if (_shouldStop())
            return;
        if (_options.idle)
            _runFrame();
        else if (!_tryBooth(sight) && !_tryChain(sight))
            _waitForTargets(sight);
    }
}

bool Autoplayer::_shouldStop()
{
    if (currentScene() != _scene || engine::director().isChangingScene())
        return true;
    if (_options.seconds && _frames >= Session::framesIn(*_options.seconds))
        return true;
    if (_options.untilTurn && _turns >= *_options.untilTurn)
        return true;
    if (_options.touchesNoise && _noiseTouched)
        return true;
    if (_options.untilFever && _feverSeen)
        return true;
    if (!_options.untilNode.empty() && findNode(_options.untilNode))
        return true;
    if (!_options.untilText.empty() && findText(_options.untilText))
        return true;
    // A menu over the battle, the offer to continue among them, is the journey's to answer.
    return std::ranges::any_of(menuButtons, [](const char* button) { return findNode(button) != nullptr; });
}

void Autoplayer::_watchTurns(const Sight& sight)
{
    // A turn ends with the board swept clean at once: with targets that no finger held among them, or while the
    // finger held the rest.
    const size_t shown = sight.unselected.size() + static_cast<size_t>(sight.selected);
    if (shown == 0) {
        if (_unheldBefore >= targetsOfASweep || (_shownBefore >= targetsOfASweep && !_hasLifted))
            _isSwept = true;
        ++_emptyFrames;
    } else {
        if (_isSwept && _emptyFrames >= framesBetweenTurns)
            _turnCounted = false;
        _isSwept = false;
        _emptyFrames = 0;
    }
    _feverSeen |= sight.looksLikeFever();
    _shownBefore = shown;
    _unheldBefore = sight.unselected.size();
    _hasLifted = false;
    if (!_turnCounted && sight.looksLikePlayerTurn()) {
        _turnCounted = true;
        ++_turns;
    }
}

bool Autoplayer::_tryBooth(const Sight& sight)
{
    if (!_options.usesSkills || sight.booths.empty() || _framesSinceBooth < framesBetweenBooths)
        return false;
    // Tap where no target is, or the touch would begin a chain instead.
    for (const Booth& booth : sight.booths) {
        const engine::Rect area = booth.area;
        for (const float across : {0.5f, 0.25f, 0.75f})
            for (const float up : {0.5f, 0.25f, 0.75f}) {
                const Vec2 point = area.origin + Vec2(area.size.width * across, area.size.height * up);
                const bool isFree = std::ranges::none_of(sight.targets, [&](const Target& target) {
                    return target.point.distance(point) <= target.reach + noiseClearance;
                });
                if (!isFree || !sight.isClear(point, point))
                    continue;
                _finger.tap(point);
                _count(4);
                if (!_options.shots.empty() && !_skillShot) {
                    for (int frame = 0; frame < framesToCutIn; ++frame)
                        _runFrame();
                    _session.saveShot(_options.shots + "-skill");
                    _skillShot = true;
                }
                _framesSinceBooth = 0;
                ++_skills;
                return true;
            }
    }
    return false;
}

bool Autoplayer::_tryChain(const Sight& sight)
{
    std::vector<uint32_t> chain = sight.bestChain();
    if (chain.empty())
        return false;
    // Aiming for a noise, the bot takes one target first so that there is a chain to lose.
    const bool endOnNoise = _options.touchesNoise && !sight.noises.empty();
    if (endOnNoise)
        chain.resize(1);
    else if (_options.touchesNoise)
        return false;
    if (_options.longestChain && chain.size() > *_options.longestChain)
        chain.resize(*_options.longestChain);
    _trace(std::move(chain), endOnNoise);
    ++_chains;
    return true;
}

void Autoplayer::_trace(std::vector<uint32_t> chain, bool endOnNoise)
{
    const Sight first;
    const Target* start = first.find(chain.front());
    if (!start)
        return;
    _finger.press(start->point);
    Vec2 finger = start->point;
    _count(1);

    const auto moveTowards = [&](const std::function<std::optional<Vec2>(const Sight&)>& aim) {
        for (int frames = 0;; ++frames) {
            if (_shouldStop() || frames == longestLegFrames)
                return false;
            const Sight sight;
            _watchTurns(sight);
            const std::optional<Vec2> goal = aim(sight);
            if (!goal)
                return true;
            const Vec2 towards = *goal - finger;
            const float length = towards.length();
            if (length < 1)
                return true;
            finger = length <= fingerStep ? *goal : finger + towards * (fingerStep / length);
            _finger.move(finger);
            _count(1);
        }
    };

    for (size_t leg = 1; leg < chain.size() && !endOnNoise; ++leg) {
        const bool goesOn = moveTowards([&](const Sight& sight) -> std::optional<Vec2> {
            // Taken already by the way, gone, or now behind a noise: on to the next one.
            const Target* next = sight.find(chain[leg]);
            if (!next || !sight.isClear(finger, next->point))
                return std::nullopt;
            return next->point;
        });
        if (!goesOn)
            break;
    }
    if (endOnNoise) {
        float nearestSeen = std::numeric_limits<float>::infinity();
        moveTowards([&](const Sight& sight) -> std::optional<Vec2> {
            if (sight.noises.empty())
                return std::nullopt;
            const auto nearest = std::ranges::min_element(
                sight.noises, {}, [&](const Target& noise) { return noise.point.distance(finger); });
            nearestSeen = std::min(nearestSeen, nearest->point.distance(finger));
            return nearest->point;
        });
        // A noise that went before the finger came costs the chain all the same, but touches nothing: the bot tries
        // again with the next chain.
        _noiseTouched = nearestSeen <= noiseReach;
    }
    const bool shoots = !_options.shots.empty() && !_chainShot && chain.size() >= longChain && !endOnNoise;
    if (shoots)
        _session.saveShot(_options.shots + "-chain");
    _finger.lift();
    _hasLifted = true;
    _count(1);
    for (int frame = 0; frame < (shoots ? framesToBurst : framesAfterChain); ++frame)
        _runFrame();
    if (shoots) {
        _session.saveShot(_options.shots + "-burst");
        _chainShot = true;
    }
}

void Autoplayer::_waitForTargets(const Sight& sight)
{
    _framesWithoutTargets = sight.targets.empty() ? _framesWithoutTargets + 1 : 0;
    if (_framesWithoutTargets < framesBeforeHurrying) {
        _runFrame();
        return;
    }
    // A noise may stand there, or be coming up there and touchable before it is drawn: then wait on.
    const Vec2 point = designOrigin() + hurryingPoint;
    std::vector<InspirationNode*> nodes;
    collectTargets(engine::director().getRunningScene(), nodes);
    const bool nearNoise = std::ranges::any_of(nodes, [&](const InspirationNode* node) {
        return checkTypeIsNoise(node->getInspirationType()) && node->canTouchTest(true) &&
               (designOrigin() + node->getPosition()).distance(point) <=
                   std::max(node->getTouchRadius(0), drawnRadius(*node)) + noiseClearance;
    });
    if (nearNoise || !sight.isClear(point, point)) {
        _runFrame();
        return;
    }
    _framesWithoutTargets = 0;
    _finger.tap(point);
    _count(4);
}

void Autoplayer::_runFrame()
{
    _session.runFrames(1);
    _count(1);
}

void Autoplayer::_count(int32_t frames)
{
    _frames += frames;
    _framesSinceBooth += frames;
}

}  // namespace journey
