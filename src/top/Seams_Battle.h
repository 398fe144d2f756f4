#pragma once

/// Gives the battle's rules what they need of the floors above them: the scene that is showing, to which a battle
/// goes back, and the layouts of a script's effects. The board, which belongs to a stage, is handed over by the
/// stage's game layer itself.
void installBattleSeams();
