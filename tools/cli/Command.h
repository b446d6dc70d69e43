#pragma once
#include <string>
#include <vector>

// A subcommand of zanbel-tool. args excludes the program and the command name.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFn fn);
};

#define ZANBEL_COMMAND(name, usage, fn) static const CommandRegistration fn##_registration(name, usage, fn)
