#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {

// Replaces `path` with `bytes` so that a crash or a kill at any moment leaves
// either the old or the new content: written to a temporary file beside it,
// synced, renamed over it, and the folder synced. False with a reason on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);

// Like WriteFileAtomically but only when `path` does not exist yet (two
// installs racing for the same file both end up reading the first one's).
// False when the file exists or cannot be written.
bool CreateFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);

// The whole file, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Syncs a folder, so that a rename inside it survives a power cut.
void SyncFolder(const std::filesystem::path& dir);

}  // namespace engine::platform
