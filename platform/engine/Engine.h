#pragma once

// The core of the engine in one header: objects, nodes, actions, events and the director.

#include "engine/actions/ActionRunner.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Scheduler.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace act = engine::act;
