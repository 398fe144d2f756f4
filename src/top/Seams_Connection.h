#pragma once

/// Fills what the connection, its calls, the room session, the saved data and the connection's error window need of
/// the floors above them: the windows, the running scene and the ways out of it, and the player's shard.
void installConnectionSeams();
