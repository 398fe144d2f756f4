#include "engine/services/Random.h"
#include "journeys/runner/Autoplayer.h"
#include "journeys/runner/Finger.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "screens/boot/BootLayer.h"
#include "server/LocalServer.h"
#include "server/frame/Area.h"
#include "shell/scene/CustomSceneManager.h"
#include "top/SceneTable.h"

#include <fmt/ranges.h>

#include <charconv>
#include <numeric>

namespace journey {
namespace {

/// Plays at random. It has a generator of its own, so that it does not disturb the game's.
class Monkey {
public:
    explicit Monkey(Session& session) : _session(session), _finger(session), _random(session.seed()) {}

    void play(uint64_t frames)
    {
        const engine::Subscription watch = engine::director().beforeUpdate([this](float) { _noteScene(); });
        while (_frame < frames) {
            _act();
            _session.runFrames(_random.integer(1, 30));
            _allowScreensNotBuilt();
            _session.checkMisses();
            if (_frame - _lastSceneChange > stuckFrames)
                throw Failure("no input has led out of scene {} since frame {}", _scene, _lastSceneChange);
        }
        fmt::print("scenes: {}\n", fmt::join(_scenesSeen, " "));
    }

private:
    static constexpr uint64_t stuckFrames = 20 * 60 * 60;
    static constexpr uint64_t faultFrames = 10 * 60;

    /// A button that a tap may try, with its path and its weight, worked out once for all the tries of a tap.
    struct Candidate {
        engine::Ref<engine::Node> node;
        std::string path;
        float weight;
    };

    /// The boot runs before the scene manager knows of any scene, and again after a reset.
    static int32_t currentScene()
    {
        const engine::Scene* running = engine::director().getRunningScene();
        if (running && std::ranges::any_of(running->getChildren(), [](const engine::Node* child) {
                return dynamic_cast<const BootLayer*>(child) != nullptr;
            }))
            return SCENE_BOOT;
        return CustomSceneManager::getInstance()->getCurrentSceneID();
    }

    /// A button may lead to a screen that is not built yet, and the game then stays where it was or returns to the
    /// title. A screen that is built and still could not be made is a fault.
    void _allowScreensNotBuilt()
    {
        for (const engine::Miss& miss : engine::Misses::all()) {
            int32_t id = SCENE_NONE;
            if (miss.kind != "scene" ||
                std::from_chars(miss.name.data(), miss.name.data() + miss.name.size(), id).ec != std::errc())
                continue;
            const engine::Misses::Ignore probing;
            const engine::ReleasePool pool;
            if (createSceneLayer(static_cast<eSceneID>(id)))
                continue;
            if (!_session.optionalLookups().allows(miss))
                _session.optionalLookups().allow(miss.kind, miss.name);
            if (!_lastButton.empty())
                _deadEnds.insert(_lastButton);
        }
    }

    void _noteScene()
    {
        ++_frame;
        const int32_t scene = currentScene();
        if (std::exchange(_scene, scene) != scene)
            _lastSceneChange = _frame;
        if (scene != SCENE_NONE)
            _scenesSeen.insert(scene);
        if (_frame == _faultEnd)
            _session.server().faults().up();
    }

    void _act()
    {
        _lastButton.clear();
        if (_scene == SCENE_STAGE && _random.below(4) != 0)
            return _battle();
        const int32_t roll = _random.integer(0, 199);
        if (engine::input().getTextFocus() && roll < 100)
            _type();
        else if (roll < 100)
            _tapButton();
        else if (roll < 150)
            _finger.tap(_anyPoint());
        else if (roll < 180)
            _finger.drag({_anyPoint(), _anyPoint(), _anyPoint()}, _random.real(0.1f, 0.8f));
        else if (roll < 188)
            _finger.hold(_anyPoint(), _random.real(0.3f, 1.5f));
        else if (roll < 196)
            engine::input().pressKey(engine::Key::Back);
        else if (roll < 198)
            _goAway();
        else
            _troubleServer();
    }

    engine::Vec2 _anyPoint()
    {
        const engine::Size size = engine::visibleSize();
        return {_random.real(0, size.width), _random.real(0, size.height)};
    }

    template <class List>
    const auto& _anyOf(const List& list)
    {
        return list[_random.below(std::size(list))];
    }

    /// Favours the buttons that it has tapped least, which lead it further, among those that a touch would reach:
    /// it tries them until one takes the touch, so that an open dialog's buttons are the ones it picks from, and the
    /// bars and buttons around every screen, tapped on every screen before, give way to a screen's own. A button that
    /// led to a screen that is not built yet is left alone from then on.
    void _tapButton()
    {
        std::vector<Candidate> buttons;
        for (engine::Node* node : visibleNodes()) {
            if (!isPressable(node))
                continue;
            std::string path = node->getPath();
            if (_deadEnds.contains(path))
                continue;
            const auto tapped = _taps.find(path);
            const float weight = 1.f / static_cast<float>(1 + (tapped == _taps.end() ? 0 : tapped->second));
            buttons.push_back({node, std::move(path), weight});
        }
        while (!buttons.empty()) {
            const auto button = buttons.begin() + static_cast<std::ptrdiff_t>(_leastTapped(buttons));
            if (button->node->getParent() && _finger.tryTap(*button->node)) {
                ++_taps[button->path];
                _lastButton = button->path;
                return;
            }
            buttons.erase(button);
        }
        _finger.tap(_anyPoint());
    }

    /// Buttons, and the other widgets that answer a touch of their own, such as a shop's articles or a list's rows.
    static bool isPressable(engine::Node* node)
    {
        if (dynamic_cast<engine::Button*>(node))
            return true;
        const auto* widget = dynamic_cast<engine::Widget*>(node);
        return widget && widget->isTouchEnabled() && widget->getOnTouch();
    }

    /// A random pick, in which a button that has been tapped n times weighs 1 / (n + 1).
    size_t _leastTapped(const std::vector<Candidate>& buttons)
    {
        float pick = _random.real(0, std::accumulate(buttons.begin(), buttons.end(), 0.f,
                                                     [](float sum, auto& button) { return sum + button.weight; }));
        for (size_t index = 0; index + 1 < buttons.size(); ++index) {
            if ((pick -= buttons[index].weight) < 0)
                return index;
        }
        return buttons.size() - 1;
    }

    /// Random touches alone almost never clear a stage, so now and then the monkey plays the battle as a player
    /// would, by sight and touch, for a while, and whatever follows a cleared stage gets its share of touches too.
    void _battle()
    {
        Autoplayer::Options options;
        options.seconds = _random.real(5, 60);
        options.usesSkills = _random.below(2) == 0;
        Autoplayer(_session, options).play();
    }

    void _type()
    {
        static const std::string texts[] = {"Mika", "ミカ", "%s%n", "a&b=c", "1990", std::string(40, 'W')};
        engine::input().text(_anyOf(texts));
        engine::input().pressKey(engine::Key::Enter);
    }

    void _goAway()
    {
        engine::director().enterBackground();
        _session.clock().advance(std::chrono::seconds(_random.integer(1, 600)));
        engine::director().enterForeground();
    }

    void _troubleServer()
    {
        server::Faults& faults = _session.server().faults();
        const std::string command = _anyOf(server::Command::all())->name;
        switch (_random.below(6)) {
        case 0: faults.down(); break;
        case 1: faults.maintenance(); break;
        case 2: faults.drop(command); break;
        case 3: faults.garble(command); break;
        case 4: faults.delay(command, std::chrono::seconds(3)); break;
        default: faults.fail(command, 503); break;
        }
        _faultEnd = _frame + faultFrames;
    }

    Session& _session;
    Finger _finger;
    engine::Random _random;
    uint64_t _frame = 0;
    uint64_t _lastSceneChange = 0;
    uint64_t _faultEnd = 0;
    int32_t _scene = SCENE_NONE;
    std::set<int32_t> _scenesSeen;
    std::string _lastButton;
    std::set<std::string> _deadEnds;
    std::map<std::string, int32_t> _taps;
};

const Step monkey("monkey FRAMES",
                  [](Session& session, const Arguments& args) { Monkey(session).play(args.integer(0)); });

}  // namespace
}  // namespace journey
