#include "engine/anim/AnimatedFields.h"

namespace engine {

std::vector<std::unique_ptr<AnimatedField>>& AnimatedFields::Table() {
    static std::vector<std::unique_ptr<AnimatedField>> t;
    return t;
}

bool AnimatedFields::Register(AnimatedField f) {
    // Entries are kept by pointer so bound animators never see a moved entry; a replaced
    // entry is updated in place for the same reason.
    for (auto& e : Table())
        if (e->typeName == f.typeName && e->fieldName == f.fieldName) {
            *e = std::move(f);
            return true;
        }
    Table().push_back(std::make_unique<AnimatedField>(std::move(f)));
    return true;
}

const AnimatedField* AnimatedFields::Find(std::string_view typeName, std::string_view fieldName) {
    for (auto& e : Table())
        if (e->typeName == typeName && e->fieldName == fieldName) return e.get();
    return nullptr;
}

}  // namespace engine
