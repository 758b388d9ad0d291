#pragma once
// The engine core, as other folders include it.

#include "platform/core/Component.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Message.h"
#include "platform/core/Name.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Ray.h"
#include "platform/core/Routine.h"
#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
