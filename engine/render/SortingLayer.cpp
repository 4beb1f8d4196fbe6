/*
 * Holds the process-wide table of sorting layers and answers lookups by id and by name with linear
 * searches. The table starts on first use, and SetLayers later swaps in a whole new list. Ids are
 * stable handles, while values are positions that are dealt out again on each SetLayers call.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {

struct Table {
    std::vector<SortingLayer> layers;
    int nextId = 1;
};

// Only "Default" until the project sets its layers (`SetLayers`).
Table& Get() {
    static Table t = [] {
        Table x;
        SortingLayer l;
        l.name = "Default";
        x.layers.push_back(l);
        return x;
    }();
    return t;
}

// The pointer is into the table's vector, so it holds only until the next SetLayers.
const SortingLayer* ById(int id) {
    for (auto& l : Get().layers)
        if (l.id == id) return &l;
    return nullptr;
}

}  // namespace

const std::vector<SortingLayer>& SortingLayer::layers() { return Get().layers; }

int SortingLayer::NameToID(std::string_view name) {
    for (auto& l : Get().layers)
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const SortingLayer* l = ById(id);
    return l ? l->name : std::string();
}

bool SortingLayer::IsValid(int id) { return ById(id) != nullptr; }

int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* l = ById(id);
    if (!l) l = ById(0);
    return l ? l->value : 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

// On a fresh table, {"Back", "Default", "Back", "Front"} gives Back id 1 value 0, Default id 0
// value 1 and Front id 2 value 2; the repeated Back is skipped and uses up no value.
void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    Table& t = Get();
    std::vector<std::string> list = names;
    if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
    std::vector<SortingLayer> out;
    int v = 0;
    for (auto& n : list) {
        if (std::any_of(out.begin(), out.end(), [&](const SortingLayer& l) { return l.name == n; })) continue;
        SortingLayer l;
        l.name = n;
        if (n == "Default") l.id = 0;
        else {
            // Looks in the old list, which must therefore stay whole until the end. nextId never
            // goes down, so a layer dropped and added again later gets a new id.
            auto it = std::find_if(t.layers.begin(), t.layers.end(), [&](const SortingLayer& o) { return o.name == n; });
            l.id = it != t.layers.end() ? it->id : t.nextId++;
        }
        l.value = v++;
        out.push_back(l);
    }
    t.layers = std::move(out);
}

}  // namespace engine
