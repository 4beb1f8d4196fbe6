// Opening a web address: handed to the desktop's browser through SDL while a window is open;
// without one (headless runs, tests) the address is printed. Tests install a fake.
#pragma once
#include <string>

namespace engine::platform {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

// SDL's opener (a window must be open for a desktop session to exist).
class SdlUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Prints "open url ADDRESS" on the standard output.
class PrintUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Only web addresses are handed on: a text that is not http(s) never reaches the browser.
bool IsWebAddress(const std::string& url);

// The opener in use: the installed one, else the printing one.
IUrlOpener& UrlOpener();
void SetUrlOpener(IUrlOpener* opener);

}  // namespace engine::platform
