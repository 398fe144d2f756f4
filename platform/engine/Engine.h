#pragma once

// The engine in one header: objects, nodes, actions, events, the director, text, widgets and layouts.

#include "engine/actions/ActionRunner.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Scheduler.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WebView.h"

namespace act = engine::act;
