// Sharing a file with a message. There is no share sheet on this machine: on the desktop the
// stand-in puts the message and the file's path on the clipboard and prints them; headless it
// prints them. Every share is also recorded, so callers and tests can see what went out.
#pragma once
#include <string>
#include <vector>

namespace engine::platform {

struct Share {
    struct Item {
        std::string message, path, type;
    };
    static inline std::vector<Item> sent;
    static inline bool print = true;
    static void SendFile(const std::string& message, const std::string& path, const std::string& type);
};

}  // namespace engine::platform
