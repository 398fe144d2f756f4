/*
 * Forwards a spectator's animations to the timeline of the layout that it carries.
 */
#include "screens/battle/crowd/AudienceNode.h"

#include "engine/layout/Timeline.h"

AudienceNode::AudienceNode(engine::Timeline* timeline) : mTimeline(timeline) {}

void AudienceNode::play(const std::string& name, bool loop)
{
    if (mTimeline)
        mTimeline->play(name, loop);
}
