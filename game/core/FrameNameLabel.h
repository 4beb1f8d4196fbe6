// A named range of frames of a curve clip ("reload", "magazineMove", ...); both bounds belong
// to the range.
#pragma once
#include <string>

namespace game {

struct FrameNameLabel {
    std::string name;
    int startFrame = 0;
    int lastFrame = 0;
    FrameNameLabel() = default;
    FrameNameLabel(std::string n, int start, int last) : name(std::move(n)), startFrame(start), lastFrame(last) {}
};

}  // namespace game
