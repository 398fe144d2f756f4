/*
 * Reads and parses charts on a worker thread and hands each document over once. The worker fills a
 * map under a mutex, and both taking and clearing wait for it to finish before they touch that
 * map.
 */
#include "battle/engine/chart/ChartReadAhead.h"

#include "engine/services/Files.h"
#include "engine/services/WorkerThread.h"

#include <tinyxml2.h>

#include <mutex>
#include <unordered_map>

namespace {

using Documents = std::unordered_map<std::string, std::unique_ptr<tinyxml2::XMLDocument>>;

struct Reading {
    std::mutex mutex;
    Documents read;               ///< filled by the worker
    engine::WorkerThread worker;  ///< last, so that it ends before the rest goes
};

Reading& reading()
{
    static Reading kept;
    return kept;
}

}  // namespace

void ChartReadAhead::start(std::vector<std::string> names)
{
    // Also joins the previous worker, so it cannot add old charts to the new set.
    clear();
    Reading& state = reading();
    state.worker.start([&state, names = std::move(names)] {
        for (const std::string& name : names) {
            const std::string path = FOLDER + name;
            if (!engine::Files::exists(path))
                continue;
            const std::string text = engine::Files::readText(path);
            auto document = std::make_unique<tinyxml2::XMLDocument>();
            if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
                continue;
            // Locked only for the insertion, after the slow parsing. A name listed twice keeps its
            // first document.
            const std::lock_guard lock(state.mutex);
            state.read.try_emplace(name, std::move(document));
        }
    });
}

std::unique_ptr<tinyxml2::XMLDocument> ChartReadAhead::take(const std::string& name)
{
    Reading& state = reading();
    // Joined before locking: the worker needs the mutex to store its charts, so waiting for it
    // with the lock held would never end.
    state.worker.join();
    const std::lock_guard lock(state.mutex);
    const auto found = state.read.find(name);
    if (found == state.read.end())
        return nullptr;
    std::unique_ptr<tinyxml2::XMLDocument> document = std::move(found->second);
    // Removes the emptied entry, so a second request for the name gets null.
    state.read.erase(found);
    return document;
}

void ChartReadAhead::clear()
{
    Reading& state = reading();
    state.worker.join();
    const std::lock_guard lock(state.mutex);
    state.read.clear();
}
