#pragma once

#include <functional>
#include <string>

namespace bench {

/// One line of `./run bench`. Define it as a constant beside its measurement:
///
///     const bench::Figure figure("tables_vs_parse", bench::atMost(5), measureTables);
///
/// Each figure is measured in a process of its own, so it may start the whole game.
struct Figure {
    struct Budget {
        double limit;
        bool isUpperLimit;

        bool allows(double value) const { return isUpperLimit ? value <= limit : value >= limit; }
    };

    Figure(std::string name, Budget budget, std::function<double()> measure);

    std::string name;
    Budget budget;
    std::function<double()> measure;
};

constexpr Figure::Budget atMost(double limit)
{
    return {limit, true};
}

constexpr Figure::Budget atLeast(double limit)
{
    return {limit, false};
}

/// Seconds that the quickest of several runs takes; the quickest is the one least disturbed by other programs.
double bestSeconds(const std::function<void()>& work, int runs = 7);

}  // namespace bench
