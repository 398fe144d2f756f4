#pragma once

#include "journeys/runner/Failure.h"
#include "journeys/runner/Session.h"

#include <functional>
#include <string>
#include <vector>

namespace journey {

/// The words of a line that stand where its step's pattern has capitals.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : _words(std::move(words)) {}

    size_t size() const { return _words.size(); }
    const std::string& text(size_t index) const { return _words.at(index); }
    double number(size_t index) const;
    int32_t integer(size_t index) const { return static_cast<int32_t>(number(index)); }
    /// "90", "90s", "15m", "6h" or "2d".
    double seconds(size_t index) const;
    /// Two words, in design coordinates, as a point of the world.
    engine::Vec2 point(size_t index) const;

private:
    std::vector<std::string> _words;
};

/// One kind of line. Define it as a constant in a file under steps/:
///
///     const Step frames("frames COUNT", [](Session& session, const Arguments& args) { ... });
///
/// A word in capitals takes an argument, and a last one that ends in "..." takes all the rest. Of several patterns that
/// fit, the one with the most fixed words holds.
class Step {
public:
    enum class Kind {
        Play,     ///< needs the running game, and launches it first if need be
        Once,     ///< does not launch the game
        Setting,  ///< nor does this, and it is taken again after a restart
    };
    /// Where a journey with several games takes the step: in the games that the line names, or once, in the process
    /// of the server, for a step that acts on the server alone.
    enum class Place { Game, Server };
    using Action = std::function<void(Session&, const Arguments&)>;

    Step(const std::string& pattern, Action action) : Step(pattern, Kind::Play, std::move(action)) {}
    Step(const std::string& pattern, Kind kind, Action action) : Step(pattern, kind, Place::Game, std::move(action)) {}
    Step(const std::string& pattern, Kind kind, Place place, Action action);

    /// Throws when no step fits.
    static const Step& find(const std::vector<std::string>& words);

    Kind kind() const { return _kind; }
    Place place() const { return _place; }
    void take(Session& session, const std::vector<std::string>& words) const;

private:
    std::optional<Arguments> _match(const std::vector<std::string>& words) const;

    std::vector<std::string> _pattern;
    Kind _kind;
    Place _place;
    Action _action;
};

}  // namespace journey
