/*
 * Hands out the opener for web links: the installed one, which is not owned here, or a printing
 * one that reports success without opening anything.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cstdio>

namespace engine::platform {

namespace {
IUrlOpener* g_opener = nullptr;
}

// The scheme must be in lower case, and blanks and control characters are refused anywhere in the
// address.
bool IsWebAddress(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

bool SdlUrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool PrintUrlOpener::Open(const std::string& url) {
    std::printf("open url %s\n", url.c_str());
    std::fflush(stdout);
    return true;
}

IUrlOpener& UrlOpener() {
    static PrintUrlOpener printing;
    return g_opener ? *g_opener : printing;
}

void SetUrlOpener(IUrlOpener* opener) { g_opener = opener; }

}  // namespace engine::platform
