#pragma once

#include "ui/dialogs/profile/DialogInputText.h"

namespace ui {

/// Adds a hidden input dialog for the player's name, which lets only a new, non-empty name be decided.
DialogInputText* addNameInput(engine::Node* parent, DialogInputText::Type type);

}  // namespace ui
