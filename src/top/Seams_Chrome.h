#pragma once

/// Fills the tables by which the bars round every screen and the tutorial's guide reach the parts above them (the
/// bingo sheets, the disk shop, an invited room, the dramas) and the one way out of a screen.
void installChromeSeams();
