#pragma once

#include "server/areas/Assets.h"

/// The present box.
namespace server::presents {

struct Present {
    std::string title;
    std::string message;
    std::vector<assets::Asset> contents;
    bool isImportant = false;  ///< From the operator; "receive all" passes it over.
    int64_t age = 0;           ///< Seconds since it was sent; it is kept for as long from then.
};

void send(Context& context, const Present& present);
int32_t countWaiting(Context& context);

}  // namespace server::presents
