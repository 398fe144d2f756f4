/*
 * Plays a movie behind a touch cover and turns each way out of it into one pending scene request.
 * The intent supplies the movie and the two target scenes, with defaults for whatever it lacks.
 * update() advances the movie and then runs the step machine, which waits for the entrance to
 * finish, lowers the cover and takes up the request. Wishes made earlier are kept until that step.
 */
#include "screens/title/TitleMovieLayer.h"

#include "engine/services/Files.h"
#include "net/call/ServerAPICall.h"
#include "screens/title/FullScreenMovie.h"
#include "shell/intents/TitleMovieIntent.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/pemo/touch/TouchCovers.h"

using namespace engine;
using Opening = Pemo::OpeningManager::CallbackType;

bool TitleMovieLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _readIntent(intent);
    _back.sound().leave([this] { _request = _values.backwardScene; });
    scheduleUpdate();
    enableTouches();
    enableKeys();
    getServerAPICall()->setParentNode(this, 0);

    _touchproof = add<Pemo::Touchproof>();
    _touchproof->setup();
    _isOpened = false;
    _opening.addCallback([this](Opening::Enum type) {
        if (type == Opening::Opened)
            _isOpened = true;
    });
    // The callback is registered before either event is sent, so _isOpened cannot miss the end of
    // the entrance.
    setOnEnterTransitionFinished([this] { _opening.callCallbacks(Opening::Opened); });
    _opening.callCallbacks(Opening::Initialized);

    _movie = FullScreenMovie::open(_values.moviePath, false);
    addChild(_movie);
    return true;
}

void TitleMovieLayer::_readIntent(const Intent* intent)
{
    // Reset first, so that a field the intent leaves out falls back to its default below.
    _values = {};
    const TitleMovieIntent read = TitleMovieIntent::readFrom(intent);
    _values.forwardScene = eSceneID{read.forwardScene.value_or(_values.forwardScene)};
    _values.backwardScene = eSceneID{read.backwardScene.value_or(_values.backwardScene)};
    // An empty path or one with no file behind it keeps the default movie.
    if (const auto path = read.moviePath.value_or(std::string()); !path.empty() && Files::exists(path))
        _values.moviePath = path;
}

void TitleMovieLayer::update(float dt)
{
    if (_movie)
        _movie->advance();
    // Without a movie the layer moves on as soon as the steps allow. Once the movie has ended this
    // repeats each frame, so the forward scene replaces a back request still waiting.
    if (!_movie || _movie->hasEnded())
        _request = _values.forwardScene;
    _steps.run(dt, [this](Step step) { _runStep(step); });
}

void TitleMovieLayer::_runStep(Step step)
{
    switch (step) {
    case Step::Begin: return _steps.go(Step::AwaitOpening);
    case Step::AwaitOpening:
        if (_isOpened)
            _steps.go(Step::AwaitNextFrame);
        return;
    case Step::AwaitNextFrame:
        // Taps stay blocked for one more frame, so that the touch that ended the entrance cannot skip.
        if (_steps.time() > 0)
            _steps.go(Step::LetTouchesThrough);
        return;
    case Step::LetTouchesThrough: _touchproof->deactivate(); return _steps.go(Step::AwaitRequest);
    case Step::AwaitRequest:
        if (!_request)
            return;
        // The exchange empties the request before the scene change starts, and the next step no
        // longer reads it.
        _leaveFor(*std::exchange(_request, std::nullopt));
        return _steps.go(Step::Left);
    case Step::Left: _touchproof->activate(); return;
    }
}

void TitleMovieLayer::_leaveFor(eSceneID scene)
{
    ui::leave(scene);
}

bool TitleMovieLayer::onTouchBegan(const Touch& touch)
{
    // Touches with an id above 0 are refused, so a second finger does not skip the movie.
    if (touch.id > 0)
        return false;
    _request = _values.forwardScene;
    return true;
}

void TitleMovieLayer::onKeyReleased(KeyEvent& event)
{
    if (event.key == Key::Back)
        backButtonFunc();
}
