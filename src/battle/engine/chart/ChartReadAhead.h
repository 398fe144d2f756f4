#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

/// The charts of a battle that is about to begin, read and parsed beside the main thread while the requests before it
/// are out, so that the frame that sets up the battle's rules only takes them. Main thread only.
class ChartReadAhead {
public:
    static constexpr const char* FOLDER = "stage/inspiration/";

    /// Starts reading the files, each of which is then taken once; what an earlier start read and nobody took goes.
    /// A file that is not there is left out, for the rules to find missing.
    static void start(std::vector<std::string> names);
    /// The parsed chart, waiting for the reading to end; null when it was not read ahead or did not parse.
    static std::unique_ptr<tinyxml2::XMLDocument> take(const std::string& name);
    /// Waits for the reading and forgets what was not taken.
    static void clear();
};
