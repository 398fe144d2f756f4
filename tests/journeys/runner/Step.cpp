/*
 * Keeps a registry of the steps that a journey's lines can name, finds the one that fits a line,
 * and runs it. Step constants enter themselves when they are constructed; find() compares the
 * line's words with the patterns, and take() matches once more to cut out the arguments for the
 * action. Bad numbers and unknown lines end in a Failure.
 */
#include "journeys/runner/Step.h"

#include "journeys/runner/Screen.h"
#include "journeys/runner/Script.h"

#include <charconv>

namespace journey {
namespace {

std::vector<const Step*>& allSteps()
{
    // Built on first use, because Step constants in other files may be constructed before this
    // file's own globals.
    static std::vector<const Step*> steps;
    return steps;
}

bool takesArgument(const std::string& patternWord)
{
    return std::isupper(static_cast<unsigned char>(patternWord.front()));
}

double parseNumber(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    // A number must fill the whole word: "12x" stops early and fails, and so does an empty word.
    if (error != std::errc() || end != word.end())
        throw Failure("\"{}\" is not a number", word);
    return value;
}

}  // namespace

double Arguments::number(size_t index) const
{
    return parseNumber(text(index));
}

double Arguments::seconds(size_t index) const
{
    static const std::map<char, double> units = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    const std::string_view word = text(index);
    const auto unit = word.empty() ? units.end() : units.find(word.back());
    // "15m" gives 15 * 60 = 900; "90" ends in no unit and stays 90.
    return unit == units.end() ? parseNumber(word) : parseNumber(word.substr(0, word.size() - 1)) * unit->second;
}

engine::Vec2 Arguments::point(size_t index) const
{
    return designOrigin() + engine::Vec2(number(index), number(index + 1));
}

Step::Step(const std::string& pattern, Kind kind, Place place, Action action)
    : _pattern(splitWords(pattern)), _kind(kind), _place(place), _action(std::move(action))
{
    // The registry keeps the address, so a Step must neither move nor die while lines are still
    // looked up.
    allSteps().push_back(this);
}

const Step& Step::find(const std::vector<std::string>& words)
{
    const Step* best = nullptr;
    // One more than any match can have, so a pattern made only of arguments still wins over none.
    // On a tie the step registered first stays.
    size_t fewestArguments = words.size() + 1;
    for (const Step* step : allSteps()) {
        const auto arguments = step->_match(words);
        if (arguments && arguments->size() < fewestArguments) {
            best = step;
            fewestArguments = arguments->size();
        }
    }
    if (!best)
        throw Failure("there is no such step");
    return *best;
}

void Step::take(Session& session, const std::vector<std::string>& words) const
{
    if (_kind == Kind::Play && !session.isServerProcess())
        session.launch();
    // The words must fit this step, as they do when find() chose it by them; the match is not
    // checked here.
    _action(session, *_match(words));
}

std::optional<Arguments> Step::_match(const std::vector<std::string>& words) const
{
    const bool isOpenEnded = _pattern.back().ends_with("...");
    if (words.size() < _pattern.size() || (words.size() > _pattern.size() && !isOpenEnded))
        return std::nullopt;

    std::vector<std::string> arguments;
    for (size_t index = 0; index < words.size(); ++index) {
        // Words past the pattern's end also become arguments: "say TEXT..." on "say a b c" yields
        // three.
        if (index >= _pattern.size() || takesArgument(_pattern[index]))
            arguments.push_back(words[index]);
        else if (words[index] != _pattern[index])
            return std::nullopt;
    }
    return Arguments(std::move(arguments));
}

}  // namespace journey
