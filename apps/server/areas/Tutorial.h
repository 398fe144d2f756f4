#pragma once

#include "server/frame/Call.h"

namespace server::tutorial {

/// The furthest step that the player has ended.
int32_t step(Context& context);

/// For a command that may carry "is_tutorial". If it does, and the step under way is one that the server is to end,
/// that step ends together with the command, so that a restart neither repeats nor skips the lesson.
void noteLesson(Call& call);

}  // namespace server::tutorial
