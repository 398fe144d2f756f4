#pragma once

#include "server/frame/Call.h"

namespace server::tutorial {

/// The furthest step that the player has ended.
int32_t step(Context& context);

/// For a command that may carry "is_tutorial". If it does, and the step under way is one that the server is to end,
/// that step ends together with the command, so that a restart neither repeats nor skips the lesson.
void noteLesson(Call& call);

/// The step of the first-time tutorial that the player has begun on that scene, when the command carries
/// "is_tutorial" and the server is to end that step but has not yet; otherwise 0.
int32_t lessonUnderWay(Call& call, int32_t sceneId);
/// Ends a step that `lessonUnderWay` gave.
void endLesson(Context& context, int32_t step);

}  // namespace server::tutorial
