#pragma once

// Every action in one include, for code that builds animations.

#include "engine/actions/Action.h"
#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Easing.h"
#include "engine/actions/Speed.h"
