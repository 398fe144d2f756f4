/*
 * Builds the table empty on the first call, then shares it.
 */
#include "shell/guide/GuideSeams.h"

GuideSeams& guideSeams()
{
    static GuideSeams seams;
    return seams;
}
