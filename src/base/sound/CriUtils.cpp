/*
 * Keeps a process-wide count of the sound layer's users, lets the sound system collect only while
 * that count is above 0, and passes suspend and resume on to a context that may be null.
 */
#include "base/sound/CriUtils.h"

#include "sound/Context.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t useCount = 0;

}  // namespace

std::unique_ptr<sound::Context> CriUtils::createLibraryContext()
{
    return std::make_unique<sound::Context>();
}

void CriUtils::initialize()
{
    ++useCount;
}

void CriUtils::finalize()
{
    // Held at 0, so that a surplus call cannot cancel a later initialize.
    useCount = std::max(0, useCount - 1);
}

int32_t CriUtils::update()
{
    const auto system = sound::Context::system();
    if (useCount > 0 && system)
        system->collect();
    return useCount;
}

void CriUtils::applicationDidEnterBackground(sound::Context* context)
{
    if (context)
        context->setSuspended(true);
}

void CriUtils::applicationWillEnterForeground(sound::Context* context)
{
    if (context)
        context->setSuspended(false);
}

void* CriUtils::cri_alloc(void*, uint32_t size)
{
    return std::malloc(size);
}

void CriUtils::cri_free(void*, void* memory)
{
    std::free(memory);
}
