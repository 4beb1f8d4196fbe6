/*
 * Builds and compares the records of damaged copies. The constructors trim the ids and chain a new
 * id onto those of an earlier record; the queries then match records by source pointer and by ids,
 * regardless of the order in which the damages were drawn. An empty filter list counts as no
 * restriction in IsInList and HasAnyDamage.
 */
#include "game/damage/SpriteDamage.h"

#include <algorithm>

namespace game {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

std::string SpriteDamage::Trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

SpriteDamage::SpriteDamage(ObjectPtr source_, ObjectPtr created_, const std::string& idDamage)
    : source(std::move(source_)), created(std::move(created_)), tagsList{Trim(idDamage)} {}

SpriteDamage::SpriteDamage(ObjectPtr source_, ObjectPtr created_, const std::string& idDamage,
                           const std::vector<std::string>& damagesSource)
    : source(std::move(source_)), created(std::move(created_)) {
    std::string id = Trim(idDamage);
    tagsList.assign(damagesSource.size() + 1, std::string());
    for (size_t i = 0; i < damagesSource.size(); ++i) {
        tagsList[i] = Trim(damagesSource[i]);
        // For example, sources a, b, c with id b give [a][b][][b].
        if (tagsList[i].empty() || tagsList[i] == id || id.empty()) break;
    }
    tagsList.back() = id;
}

SpriteDamage::SpriteDamage(ObjectPtr source_, ObjectPtr created_, const std::string& idDamage,
                           const SpriteDamage* lastDamage) {
    // With an earlier record the passed source is ignored, so a copy of a copy still names the
    // undamaged object, which is what IsVariant compares.
    if (lastDamage) *this = SpriteDamage(lastDamage->source, std::move(created_), idDamage, lastDamage->tagsList);
    else *this = SpriteDamage(std::move(source_), std::move(created_), idDamage);
}

// Stored ids are trimmed but the argument is not, so a padded id finds nothing.
bool SpriteDamage::HasDamageId(const std::string& idDamage) const { return Contains(tagsList, idDamage); }

bool SpriteDamage::IsInList(const std::vector<std::string>& combineDamages) const {
    if (combineDamages.empty()) return true;
    if (combineDamages.size() < tagsList.size()) return false;
    // Counts permitted ids that the record carries; all of its ids are permitted when the count
    // equals its size. Against a, b, c the record [a][b] counts 2 and passes, while [a][d] counts
    // 1 and fails. This relies on lists without repeats.
    size_t found = 0;
    for (auto& c : combineDamages)
        if (Contains(tagsList, c)) ++found;
    return found == tagsList.size();
}

bool SpriteDamage::HasAnyDamage(const std::vector<std::string>& damageList) const {
    if (damageList.empty()) return true;
    for (auto& d : damageList)
        if (Contains(tagsList, d)) return true;
    return false;
}

bool SpriteDamage::IsVariant(const engine::Object* sourceTex, const std::vector<std::string>& damageList,
                             const std::string& idNextDamage) const {
    if (source.get() != sourceTex || !HasDamageId(idNextDamage)) return false;
    // The ids must be damageList plus idNextDamage and nothing else: a, b with next c matches
    // [c][a][b] but not [a][c]. The two loops check both directions.
    if (tagsList.size() != damageList.size() + 1) return false;
    for (auto& d : damageList)
        if (!Contains(tagsList, d)) return false;
    for (auto& t : tagsList)
        if (t != idNextDamage && !Contains(damageList, t)) return false;
    return true;
}

bool SpriteDamage::IsVariant(const engine::Object* sourceTex, const std::string& oneDamage) const {
    return source.get() == sourceTex && tagsList.size() == 1 && tagsList[0] == oneDamage;
}

bool SpriteDamage::EqualsDamages(const std::vector<std::string>& damageList) const {
    // Equal length plus one-way containment means equal sets only while damageList has no repeats.
    if (damageList.size() != tagsList.size()) return false;
    for (auto& d : damageList)
        if (!Contains(tagsList, d)) return false;
    return true;
}

std::string SpriteDamage::GetDamagesText() const {
    std::string s;
    for (auto& t : tagsList) s += "[" + t + "]";
    return s;
}

}  // namespace game
