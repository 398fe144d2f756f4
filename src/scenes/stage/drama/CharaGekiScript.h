#pragma once

#include "scenes/stage/drama/CharaGekiLayer.h"
#include "scenes/stage/drama/Interpreter.h"
#include "scenes/stage/drama/Tables.h"

/// What a drama layer reads for each drama.
struct CharaGekiLayer::Script {
    nsCharaGeki::UbidManager ubids;
    nsCharaGeki::PathManager paths;
    nsCharaGeki::MacroManager macros;
    nsCharaGeki::Interpreter interpreter;
};
