#pragma once

// Every action of the module, for code that builds action trees.
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
