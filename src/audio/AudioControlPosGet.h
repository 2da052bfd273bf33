#pragma once
// Gives the world position at which a sound source is placed; an empty function places it at
// the origin.
#include <functional>
#include <glm/vec3.hpp>

using AudioControlPosGet = std::function<glm::vec3()>;
