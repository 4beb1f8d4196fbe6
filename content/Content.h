// Registers every scene and asset that content/ provides.
#pragma once
#include <string>

namespace content {

void RegisterAll();
// The scene a game start opens.
std::string FirstScene();

}  // namespace content
