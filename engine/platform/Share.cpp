/*
 * Records each share before the clipboard and print steps, so `sent` holds it even when the
 * clipboard call fails, whose result is ignored, or when `print` is off.
 */
#include "engine/platform/Share.h"

#include <SDL.h>

#include <cstdio>

namespace engine::platform {

void Share::SendFile(const std::string& message, const std::string& path, const std::string& type) {
    sent.push_back({message, path, type});
    // Only a window's video subsystem has a clipboard.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText((message + "\n" + path).c_str());
    if (print) {
        std::printf("share: %s (%s, %s)\n", message.c_str(), path.c_str(), type.c_str());
        std::fflush(stdout);
    }
}

}  // namespace engine::platform
