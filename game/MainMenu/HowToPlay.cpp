/*
 * Steps through the slides with one method, NextFrame, used both for the first display and for
 * each click.
 */
#include "game/MainMenu/HowToPlay.h"

#include <string>

namespace game {

void HowToPlay::Start() {
    engine::ObjectRef<HowToPlay> self(this);
    if (buttonNextFrame)
        buttonNextFrame->onClick.Add(
            [self] {
                if (self) self->NextFrame();
            },
            this);
    // current begins at -1, so this call lands on frame 0.
    NextFrame();
}

void HowToPlay::NextFrame() {
    for (auto& d : description)
        if (d) d->SetActive(false);
    const int n = static_cast<int>(frames.size());
    if (n == 0) return;
    // Wraps after the last slide: with 3 frames, 2 becomes (2 + 1) % 3 = 0 and the counter reads
    // "1 / 3".
    current = (current + 1) % n;
    if (imageFrame) imageFrame->SetSprite(frames[current]);
    if (current < static_cast<int>(description.size()) && description[current]) description[current]->SetActive(true);
    if (textCurrentFrame) textCurrentFrame->SetText(std::to_string(current + 1) + " / " + std::to_string(n));
}

void HowToPlay::OnDestroy() {
    if (buttonNextFrame) buttonNextFrame->onClick.RemoveOwner(this);
}

}  // namespace game
