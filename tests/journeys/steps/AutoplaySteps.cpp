#include "journeys/runner/Autoplayer.h"
#include "journeys/runner/Step.h"

namespace journey {
namespace {

/// Reads the options that docs/journeys.md lists, in any order.
Autoplayer::Options readOptions(const Arguments& args)
{
    Autoplayer::Options options;
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& word = args.text(index);
        const bool hasNext = index + 1 < args.size();
        if (word == "until" && hasNext && args.text(index + 1) == "fever") {
            options.untilFever = true;
            ++index;
        } else if (word == "until" && index + 2 < args.size() && args.text(index + 1) == "node") {
            options.untilNode = args.text(index + 2);
            index += 2;
        } else if (word == "until" && index + 2 < args.size() && args.text(index + 1) == "text") {
            options.untilText = args.text(index + 2);
            index += 2;
        } else if (word == "shooting" && hasNext) {
            options.shots = args.text(++index);
        } else if (word == "until" && index + 2 < args.size() && args.text(index + 1) == "turn") {
            options.untilTurn = args.integer(index + 2);
            index += 2;
        } else if (word == "for" && hasNext) {
            options.seconds = args.seconds(++index);
        } else if (word == "chains" && index + 2 < args.size() && args.text(index + 2) == "long") {
            options.longestChain = static_cast<size_t>(args.integer(index + 1));
            index += 2;
        } else if (word == "idle") {
            options.idle = true;
        } else if (word == "noise") {
            options.touchesNoise = true;
        } else if (word == "no" && hasNext && args.text(index + 1) == "skills") {
            options.usesSkills = false;
            ++index;
        } else {
            throw Failure("\"{}\" is no option of the bot; see docs/journeys.md", word);
        }
    }
    return options;
}

const Step autoplay("autoplay", [](Session& session, const Arguments&) { Autoplayer(session, {}).play(); });

const Step autoplayWith("autoplay OPTIONS...", [](Session& session, const Arguments& args) {
    const Autoplayer::Options options = readOptions(args);
    // A turn or a fever that is waited for comes while the battle is still on: a battle won or lost on the way (its
    // end sent to the server) is no such moment, however the board looks as it closes.
    const int endsBefore = session.countRequests("endStage");
    Autoplayer player(session, options);
    player.play();
    if (options.touchesNoise && !player.touchedNoise())
        throw Failure("the battle ended before a noise came within reach");
    if (session.countRequests("endStage") > endsBefore) {
        if (options.untilTurn)
            throw Failure("the battle ended before turn {}", *options.untilTurn);
        if (options.untilFever)
            throw Failure("the battle ended before a fever");
    }
});

}  // namespace
}  // namespace journey
