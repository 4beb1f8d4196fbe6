// The holes shader of the software renderer, registered by name. For every filled slot
// "PositionHole<n>" of its material it draws the blood picture "_BloodTex" over the sprite and
// cuts the hole picture "_HoleTex" out of it, so what lies below (the meat layer under a skin,
// the bone under the meat) shows through. Both pictures are scaled by the slot's signed
// scales: the hole by z, the blood by w; a negative scale mirrors the picture.
#pragma once
#include <string>

namespace game {

struct HolesShader {
    static constexpr const char* kName = "Sprites/Holes";
    // Slots a new holes material starts with (PositionHole0 .. PositionHole{kSlots-1}).
    static constexpr int kSlots = 20;
    // Registers the shader (once; later calls do nothing). Materials made before it know
    // none of its properties, so whoever makes holes materials calls it first.
    static void Register();
};

}  // namespace game
