#pragma once

#include "shell/guide/ContentsOpen.h"
#include "shell/guide/TutorialOutGame.h"

// What the home screen asks of the tutorials and of the unlocks, in one place.

namespace home {

inline bool isFirstTimeTutorialEnded()
{
    return true;  // TODO(TutorialOutGame): isFirstTimeTutorialAllEnded
}

inline bool isOpeningTutorialEnded()
{
    return true;  // TODO(TutorialOutGame): isOpeningTutorialAllEnded
}

inline bool isIndividualTutorialPlayed(TutorialOutGame::eOUTGAME_TUTORIAL)
{
    return true;  // TODO(TutorialOutGame): getTutorialIndividualPlayed
}

inline bool isTutorialOtherBitSet(int32_t)
{
    return false;  // TODO(TutorialOutGame): getTutorialOtherBitFlag
}

/// Whether the feature's unlock has been announced, or it has no rule.
inline bool isContentOpened(ContentsOpen::eOPEN_TYPE)
{
    return true;  // TODO(ContentsOpen): isOpenedContents
}

/// Whether its unlock is due to be announced now.
inline bool isContentDue(ContentsOpen::eOPEN_TYPE)
{
    return false;  // TODO(ContentsOpen): isOpenContents
}

inline void markContentOpened(ContentsOpen::eOPEN_TYPE)
{
    // TODO(ContentsOpen): setOpenFlagContents
}

}  // namespace home
