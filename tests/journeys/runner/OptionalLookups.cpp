/*
 * Gathers kind and name pairs from each file in the optional folder, and tests a reported miss
 * against them. Construction throws at the first line without exactly two words and a spaced `#`.
 */
#include "journeys/runner/OptionalLookups.h"

#include "journeys/runner/Failure.h"
#include "journeys/runner/Script.h"
#include "support/Paths.h"

#include <fnmatch.h>

namespace journey {

OptionalLookups::OptionalLookups()
{
    for (const auto& file : std::filesystem::directory_iterator(support::projectRoot() / "tests/journeys/optional")) {
        for (const Line& line : readScript(file)) {
            if (line.words.size() != 2 || line.text.find(" # ") == std::string::npos)
                throw Failure("{}: write `KIND NAME  # why it may be absent`", line.place);
            allow(line.words[0], line.words[1]);
        }
    }
}

void OptionalLookups::allow(std::string kind, std::string name)
{
    _patterns.push_back({std::move(kind), std::move(name)});
}

bool OptionalLookups::allows(const engine::Miss& miss) const
{
    return std::ranges::any_of(_patterns, [&](const engine::Miss& pattern) {
        return pattern.kind == miss.kind && fnmatch(pattern.name.c_str(), miss.name.c_str(), 0) == 0;
    });
}

}  // namespace journey
