#pragma once

#include "journeys/runner/Finger.h"

#include <optional>

class InspirationNode;

namespace journey {

/// A player who battles by sight and touch alone. It looks at the targets on the board (where they are, their colour
/// and kind, whether they are lit or greyed), drags through chains of one colour around the noises, and taps a booth
/// whose gauge is full. It knows nothing that the screen does not show.
class Autoplayer {
public:
    struct Options {
        /// Stops as soon as the board fills for that player turn, counted from the first one this run sees.
        std::optional<int32_t> untilTurn;
        std::optional<double> seconds;
        /// Touches nothing, and lets the battle run its course.
        bool idle = false;
        /// Draws a chain and ends it on a noise, then stops.
        bool touchesNoise = false;
        bool usesSkills = true;
        /// Lets go of every chain once it holds this many targets, as a player who traces whatever is near.
        std::optional<size_t> longestChain;
        /// Stops once the board shines in fever.
        bool untilFever = false;
        /// Stops once a node of that pattern, or a text that holds this one, is on the screen.
        std::string untilNode;
        std::string untilText;
        /// Saves NAME-chain.png while its first long chain is held, NAME-burst.png just after it is let go, and
        /// NAME-skill.png as its first skill begins.
        std::string shots;
    };

    /// The longest a battle may take before the bot gives up on it.
    static constexpr double longestBattle = 20 * 60;

    Autoplayer(Session& session, Options options);

    /// Plays until the scene changes, a menu opens over the battle (such as the offer to continue), or an option says
    /// stop. Fails when none of these happens in a battle's longest time.
    void play();

    int32_t turnsSeen() const { return _turns; }
    int32_t chainsTraced() const { return _chains; }
    int32_t skillsTouched() const { return _skills; }
    bool touchedNoise() const { return _noiseTouched; }

private:
    struct Sight;

    bool _shouldStop();
    void _watchTurns(const Sight& sight);
    bool _tryBooth(const Sight& sight);
    bool _tryChain(const Sight& sight);
    void _trace(std::vector<uint32_t> chain, bool endOnNoise);
    void _runFrame();
    /// Taps the middle of the board now and then while there is nothing to trace, as a player hurries on a speech.
    void _waitForTargets(const Sight& sight);
    /// Counts the frames that a touch took.
    void _count(int32_t frames);

    Session& _session;
    Finger _finger;
    Options _options;
    int32_t _scene = 0;
    int32_t _frames = 0;
    int32_t _emptyFrames = 0;
    size_t _shownBefore = 0;   ///< lit targets and noises in the last frame
    size_t _unheldBefore = 0;  ///< of which no finger held
    bool _hasLifted = false;   ///< since the last frame
    bool _isSwept = false;
    int32_t _turns = 0;
    bool _turnCounted = false;
    int32_t _chains = 0;
    int32_t _skills = 0;
    int32_t _framesSinceBooth = 0;
    int32_t _framesWithoutTargets = 0;
    bool _noiseTouched = false;
    bool _feverSeen = false;
    bool _chainShot = false;
    bool _skillShot = false;
};

}  // namespace journey
