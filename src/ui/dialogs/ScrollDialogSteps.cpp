/*
 * Gives a dialog its two child nodes, and starts or resets a scroll's opening animation along with
 * its layout's visibility. Both scroll functions skip a null layout or timeline.
 */
#include "ui/dialogs/ScrollDialogSteps.h"

#include "base/sound/SoundUtils.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace ui {

namespace {

constexpr const char* NAMELESS = "namelessNode";

}  // namespace

DialogRoots addDialogRoots(engine::Node& dialog, Element& content)
{
    DialogRoots roots;
    for (engine::Node** made : {&roots.root, &roots.scaled}) {
        *made = engine::Node::create();
        (*made)->setName(NAMELESS);
        dialog.addChild(*made);
    }
    roots.scaled->setScale(0);
    content = roots.scaled;
    return roots;
}

bool unrollScroll(engine::Node* layout, engine::Timeline* frame, float stepTime, bool sound)
{
    if (sound)
        SoundUtils::playSe(SE_SYS_POPUP);
    if (frame)
        frame->play(OPENING_ANIMATION);
    if (layout)
        layout->setVisible(true);
    // With step times 0 and then 0.016, the first call goes on to the pause and returns false,
    // while the second leaves the animation running and returns true.
    if (stepTime > 0)
        return true;
    if (frame)
        frame->pauseAtStart(OPENING_ANIMATION);
    return false;
}

void rollUpScroll(engine::Node* layout, engine::Timeline* frame)
{
    if (frame) {
        frame->play(OPENING_ANIMATION);
        frame->pauseAtStart(OPENING_ANIMATION);
    }
    if (layout)
        layout->setVisible(false);
}

}  // namespace ui
