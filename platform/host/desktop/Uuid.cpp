/*
 * Fills a version 4 pattern with random hex digits; dashes and the 4 stay, and `y` becomes 8, 9, a
 * or b, the variant's digits.
 */
#include "host/desktop/Uuid.h"

#include "engine/services/Random.h"

namespace host {

std::string makeUuid()
{
    constexpr const char* DIGITS = "0123456789abcdef";
    auto& random = engine::Random::shared();
    std::string text = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& place : text) {
        if (place == 'x')
            place = DIGITS[random.below(16)];
        else if (place == 'y')
            place = DIGITS[8 + random.below(4)];
    }
    return text;
}

}  // namespace host
