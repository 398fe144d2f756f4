#pragma once

// What nearly every screen and dialog needs, in one header for their sources. See docs/screens.md.

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/Engine.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"
