// The application manager of the init scene; while it lives, the init scene has run.
#pragma once

#include "game/core/Singleton.h"

namespace Core {

class AppManager final : public Singleton<AppManager> {};

}  // namespace Core
