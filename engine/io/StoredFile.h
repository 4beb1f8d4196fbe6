// Safe handling of the files the stores keep in the data folder: a stored file is read only
// when it is a regular file within a size cap (a FIFO or a link to a device neither hangs the
// start nor eats memory), a damaged file is kept aside before anything replaces it, and
// temporary files left by a write that was killed are cleared.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

enum class StoredFileStatus {
    Ok,          // read whole
    Missing,     // nothing at the path
    TooLarge,    // a regular file over the cap: not read, to be treated as damaged
    Unreadable,  // something is there but cannot be read (permission, not a regular file, I/O)
};

struct StoredFileRead {
    StoredFileStatus status = StoredFileStatus::Missing;
    std::string reason;  // why it is not Ok, for the message
};

StoredFileRead ReadStoredFile(const std::string& path, size_t maxBytes, std::string& out);

// The name beside a stored file that keeps a damaged copy of it.
inline std::string KeptAsidePath(const std::string& path) { return path + ".bad"; }

// Keeps the bytes of the file at path as KeptAsidePath(path), replacing an older copy; the file
// itself stays. True when done, or when there is no file to keep.
bool KeepAside(const std::string& path, std::string* error = nullptr);

// Removes the temporary files (path + ".tmp" + pid) that writes of path by processes no longer
// running have left behind.
void RemoveStaleTemporaries(const std::string& path);

// One line on stderr about a stored file ("zshooter: " + text).
void ReportStoreProblem(const std::string& text);

}  // namespace engine
