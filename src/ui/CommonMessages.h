#pragma once

#include <cstdint>

/// The system messages that windows all over the game share.
enum eCommonMessage : int32_t {
    MESSAGE_WINDOW_TITLE = 80000,
    MESSAGE_OK = 80001,
    MESSAGE_DECIDE = 80003,
    MESSAGE_CANCEL = 80004,
};
