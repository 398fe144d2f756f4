#pragma once

/// Fills what the connection, its calls, the room session, the saved data and the kit's dialogs need of the floors
/// above them: the windows, the running scene and the ways out of it, the player's shard and the shared sort dialog.
void installConnectionSeams();
