#pragma once

#include "base/logic/ContentsOpen.h"
#include "shell/guide/TutorialOutGame.h"

// What the home screen asks of the tutorials and of the unlocks, in one place.

namespace home {

inline bool isFirstTimeTutorialEnded()
{
    return TutorialOutGame::isFirstTimeTutorialAllEnded();
}

inline bool isOpeningTutorialEnded()
{
    return TutorialOutGame::isOpeningTutorialAllEnded();
}

inline bool isIndividualTutorialPlayed(TutorialOutGame::eOUTGAME_TUTORIAL id)
{
    return TutorialOutGame::getTutorialIndividualPlayed(id);
}

inline bool isTutorialOtherBitSet(int32_t flag)
{
    return TutorialOutGame::getTutorialOtherBitFlag(flag);
}

/// Whether the feature's unlock has been announced, or it has no rule.
inline bool isContentOpened(ContentsOpen::eOPEN_TYPE type)
{
    return ContentsOpen::isOpenedContents(type);
}

/// Whether its unlock is due to be announced now.
inline bool isContentDue(ContentsOpen::eOPEN_TYPE type)
{
    return ContentsOpen::isOpenContents(type);
}

inline void markContentOpened(ContentsOpen::eOPEN_TYPE type)
{
    ContentsOpen::setOpenFlagContents(type);
}

}  // namespace home
