#pragma once

// Sprite animation state machines: controllers (built in code or read from JSON), the Animator
// component and the system that advances it.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_controller_json.h"
