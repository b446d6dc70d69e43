#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataDirLock.h"

// A subcommand of zanbel-tool. args excludes the program and the command name.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFn fn);
};

#define ZANBEL_COMMAND(name, usage, fn) static const CommandRegistration fn##_registration(name, usage, fn)

// For a command that writes into the data folder: the folder's lock, held
// while it writes, so that a running game cannot save its own copy of the
// progress over the change. None, with the reason printed, while a game runs
// on the folder.
std::optional<engine::DataDirLock> HoldDataDirForWrite(const std::filesystem::path& dataDir, const char* command);
