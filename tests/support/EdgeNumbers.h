#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// A JSON number at an edge of a double's range or with more digits than a double holds, and the double that it reads
/// as: the nearest, which a literal of the same digits gives, or a zero of its sign below the smallest. None for a
/// number above the largest, which is refused.
struct EdgeNumber {
    std::string text;
    std::optional<double> value;
};

/// Among them those that once sent the parser's own conversion far outside its tables, or gave another number.
inline const std::vector<EdgeNumber>& edgeNumbers()
{
    static const std::vector<EdgeNumber> numbers = {
        {"4.111111111111e-337", 0.0},
        {"-4.111111111111e-337", -0.0},
        {"128.74836467836484838364836483643636483648e-336", 0.0},
        {"0e100", 0.0},
        {"-0E-7", -0.0},
        {"0.184467440737095516159", 0.184467440737095516159},
        {"0." + std::string(335, '0') + "1234", 0.0},
        {"0." + std::string(400, '0') + "1", 0.0},
        {"0." + std::string(400, '0') + "1e401", 1.0},
        {"2e-324", 0.0},
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"17976931348623157e292", std::numeric_limits<double>::max()},
        {"17976931348623159e292", std::nullopt},
        {"10e308", std::nullopt},
    };
    return numbers;
}

}  // namespace support
