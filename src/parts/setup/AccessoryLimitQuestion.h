#pragma once

#include "ui/dialogs/Dialogs.h"

#include <functional>

/// The question that a set-up asks before a battle while the accessory box is full: to the accessory scene, or stay.
/// Either answer first runs `onAnswered`; staying then runs `onStay`. Made without a close button, not yet open.
DialogConfirm* addAccessoryLimitQuestion(ui::DialogPlace place, ui::DialogLock lock, std::function<void()> onAnswered,
                                         std::function<void()> onStay = {});
