// Sorting layers, back to front. The project sets its layers with `SetLayers` (see
// ProjectSettings.h); a renderer refers to one by name or id ("Default" has id 0). Unknown
// names and ids fall back to "Default".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;  // position back to front

    static const std::vector<SortingLayer>& layers();
    static int NameToID(std::string_view name);  // 0 for an unknown name
    static std::string IDToName(int id);         // "" for an unknown id
    static bool IsValid(int id);
    static int GetLayerValueFromID(int id);  // the value of "Default" for an unknown id
    static int GetLayerValueFromName(std::string_view name);
    // Replaces the list (names back to front; "Default" is added at the front when missing).
    // Ids of names kept stay the same.
    static void SetLayers(const std::vector<std::string>& names);
};

}  // namespace engine
