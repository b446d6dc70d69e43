#pragma once
#include <filesystem>
#include <string>

// Build-time asset generators. Each generator reads what it needs from the
// source asset folder and writes pictures or sounds into the build tree.
struct GeneratorContext {
    std::filesystem::path source;  // the repository's assets/
    std::filesystem::path out;     // the build tree's assets/
};

// Returns 0 on success; anything else fails the build with the generator's name.
using GeneratorFn = int (*)(const GeneratorContext&);

struct GeneratorRegistration {
    GeneratorRegistration(const char* name, GeneratorFn fn);
};

#define ZANBEL_GENERATOR(name, fn) static const GeneratorRegistration fn##_registration(name, fn)
