/*
 * Takes the larger of two worst block errors, each over 600 seconds with its own output mode, and
 * allows at most zero.
 */
#include "Figures.h"
#include "support/OfflineSound.h"

namespace {

double measureBlockError()
{
    constexpr int tenMinutes = 600;
    return static_cast<double>(std::max(support::worstBlockError("BGM_STG_LANTERN", tenMinutes, sound::Output::Caller),
                                        support::worstBlockError("BGM_STG_COMET", tenMinutes, sound::Output::Nobody)));
}

const bench::Figure figure("block_error_samples", bench::atMost(0), measureBlockError);

}  // namespace
