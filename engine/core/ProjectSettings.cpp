/*
 * Keeps one settings function, run on registration and on each Apply.
 */
#include "engine/core/ProjectSettings.h"

namespace engine {

void ProjectSettings::Register(void (*apply)()) {
    apply_ = apply;
    Apply();
}

void ProjectSettings::Apply() {
    if (apply_) apply_();
}

}  // namespace engine
