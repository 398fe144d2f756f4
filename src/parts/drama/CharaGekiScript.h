#pragma once

#include "parts/drama/CharaGekiLayer.h"
#include "parts/drama/Interpreter.h"
#include "parts/drama/Tables.h"

/// What a drama layer reads for each drama.
struct CharaGekiLayer::Script {
    nsCharaGeki::UbidManager ubids;
    nsCharaGeki::PathManager paths;
    nsCharaGeki::MacroManager macros;
    nsCharaGeki::Interpreter interpreter;
};
