#include "engine/scene/MeshRenderer.h"
