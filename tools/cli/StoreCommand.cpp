// zanbel-tool store: look at and edit the player's store from a shell.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "Command.h"
#include "engine/core/PrintableText.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/SqliteStore.h"

namespace {

using engine::PersistentStore;

// Shared by the help text of UsageError and the registration at the end, so the syntax line is
// worded in one place.
constexpr const char* StoreUsage =
    "store [--data-dir DIR] dump | get KEY | set KEY int|float|text VALUE";

// Returns 2 so that a caller can report and leave in one statement. Mistakes on the command line
// thus exit with 2, while failures met once the arguments are accepted exit with 1.
int UsageError(const std::string& why) {
    std::fprintf(stderr,
                 "zanbel-tool store: %s\n"
                 "usage: zanbel-tool %s\n"
                 "  dump                  print every key as KEY<TAB>TYPE<TAB>VALUE, sorted by key\n"
                 "                        (tab, line feed, carriage return, backslash and other control\n"
                 "                        characters are written as \\t \\n \\r \\\\ \\xHH, as is a byte\n"
                 "                        that is not UTF-8; C1 controls and bidirectional overrides\n"
                 "                        as \\uHHHH)\n"
                 "  get KEY               print the value of KEY as stored; exit 1 when absent\n"
                 "  set KEY TYPE VALUE    set KEY and save (refused while the game runs on the folder)\n"
                 "  --data-dir DIR        the data folder (default: $XDG_DATA_HOME/quiz-zanbel or\n"
                 "                        ~/.local/share/quiz-zanbel)\n",
                 why.c_str(), StoreUsage);
    return 2;
}

// Keeps an empty report from reaching fputs; the text goes to stderr so that it cannot mix with
// the keys and values on stdout.
void PrintReport(const std::string& report) {
    if (!report.empty()) std::fputs(report.c_str(), stderr);
}

// A dump reads back unambiguously: backslashes are doubled as well.
std::string Escaped(const std::string& text) { return engine::PrintableText(text, std::string::npos, engine::Backslash::Escaped); }

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buf[64];
    // to_chars writes no terminating zero, so the string is built from the range buf to end. It
    // also ignores the locale, which keeps the decimal point a point.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// The key must exist, because the result of TypeOf is dereferenced unchecked. Dump passes keys
// taken from Keys(), and get calls HasKey first.
std::string ValueText(const PersistentStore& store, const std::string& key) {
    switch (*store.TypeOf(key)) {
        case PersistentStore::Type::Int: return std::to_string(store.GetInt(key));
        case PersistentStore::Type::Float: return FloatText(store.GetFloat(key));
        case PersistentStore::Type::Text: return store.GetString(key);
    }
    return {};
}

const char* TypeName(PersistentStore::Type type) {
    switch (type) {
        case PersistentStore::Type::Int: return "int";
        case PersistentStore::Type::Float: return "float";
        case PersistentStore::Type::Text: return "text";
    }
    return "?";
}

// Accepts text only if the number uses all of it: "12" gives 12, while "12x" stops at the x, so
// ptr differs from end and the result is empty. from_chars skips no leading spaces and takes no
// plus sign, so " 12" and "+12" are refused too, and a number too large for T comes back as an
// error rather than wrapped.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

int StoreCommand(const std::vector<std::string>& args) {
    std::string dataDirOption;
    std::size_t i = 0;
    // Options are read up to the first argument that does not start with two dashes. What follows
    // the action is left alone, so set KEY text --abc stores --abc instead of failing as an
    // unknown option.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return UsageError("--data-dir needs a folder");
            // The extra increment steps over the folder, which would otherwise be read as the
            // action.
            dataDirOption = args[++i];
        } else if (a.rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=", so what remains is the folder.
            dataDirOption = a.substr(11);
            if (dataDirOption.empty()) return UsageError("--data-dir needs a folder");
        } else if (a.rfind("--", 0) == 0) {
            return UsageError("unknown option " + a);
        } else {
            break;
        }
    }
    if (i >= args.size()) return UsageError("missing action");
    const std::string action = args[i++];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());

    // This flag later decides whether the store may be created, whether it is opened read-only and
    // whether the folder is locked.
    const bool writes = action == "set";
    if (action == "dump") {
        if (!rest.empty()) return UsageError("dump takes no arguments");
    } else if (action == "get") {
        if (rest.size() != 1) return UsageError("get takes one KEY");
    } else if (action == "set") {
        // These count checks are what allow rest[0] to rest[2] to be indexed further down without
        // another test.
        if (rest.size() != 3) return UsageError("set takes KEY TYPE VALUE");
    } else {
        return UsageError("unknown action '" + action + "'");
    }

    // Check the value before anything touches the disk.
    std::optional<PersistentStore::Value> newValue;
    if (writes) {
        const std::string& type = rest[1];
        const std::string& text = rest[2];
        if (type == "int") {
            // The 32-bit type sets the range: 2147483647 is accepted and 2147483648 is refused. It
            // also picks the alternative held in newValue, and with it the setter called at the
            // end.
            auto v = ParseWhole<std::int32_t>(text);
            if (!v) return UsageError("'" + text + "' is not a 32-bit integer");
            newValue = *v;
        } else if (type == "float") {
            // from_chars reads "inf" and "nan" as valid floats, so they pass this step and need
            // the separate finite check.
            auto v = ParseWhole<float>(text);
            if (!v) return UsageError("'" + text + "' is not a float");
            // No backup could carry it, and no counter means it.
            if (!std::isfinite(*v)) return UsageError("'" + text + "' is not a finite float");
            newValue = *v;
        } else if (type == "text") {
            // Text is taken as it stands, so an empty value is allowed.
            newValue = text;
        } else {
            return UsageError("unknown type '" + type + "' (int, float or text)");
        }
    }

    const auto dataDir = engine::DataDir::Resolve(dataDirOption);
    if (!dataDir) {
        std::fprintf(stderr, "zanbel-tool store: no data folder (HOME is not set); use --data-dir\n");
        return 1;
    }
    const std::filesystem::path file = engine::DataDir::StorePath(*dataDir);

    // The tool never moves a damaged file: that is the game's recovery, and a
    // look at the data changes nothing (no checksums added, no copy kept), so
    // it also works in a folder that cannot be written.
    engine::SqliteStore::Options options;
    options.moveAsideDamaged = false;
    options.create = writes;
    options.readOnly = !writes;
    // With no store to read, dump prints nothing to stdout and succeeds, as for an empty store,
    // while get returns 1 as it does for an absent key.
    if (!writes) {
        std::error_code ec;
        // The overload with an error code returns false on failure instead of throwing, so the
        // command still ends with a message and an exit code.
        if (!std::filesystem::exists(file, ec)) {
            std::fprintf(stderr, "zanbel-tool store: no store at %s\n", engine::PrintableText(file.string()).c_str());
            return action == "get" ? 1 : 0;
        }
    } else {
        std::string error;
        // The folder has to be there before it can be locked and the store file created inside it.
        if (!engine::DataDir::Create(*dataDir, &error)) {
            std::fprintf(stderr, "zanbel-tool store: %s\n", engine::PrintableText(error).c_str());
            return 1;
        }
    }
    // A running game would write its own copy of the progress over this
    // change at its next save: a write waits until the game is closed, and
    // holds the folder while it writes.
    std::optional<engine::DataDirLock> lock;
    // The lock is declared outside this block so that it lasts until the function returns, past
    // Save. The store is declared later and is therefore destroyed first, while the folder is
    // still held.
    if (writes) {
        lock = HoldDataDirForWrite(*dataDir, "store");
        if (!lock) return 1;
    }

    std::string report;
    auto store = engine::SqliteStore::Open(file, options, &report);
    // Printed before the null check, so the reason for a failed open is shown as well as remarks
    // on a successful one.
    PrintReport(report);
    if (!store) return 1;

    if (action == "dump") {
        // Nothing is sorted here; the order promised in the help text is the one Keys() delivers.
        for (const auto& key : store->Keys()) {
            // Key and value are both escaped, so a raw tab or line feed in the output can only be
            // a separator.
            const std::string line = Escaped(key) + "\t" + TypeName(*store->TypeOf(key)) + "\t" +
                                     Escaped(ValueText(*store, key)) + "\n";
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
        return 0;
    }

    const std::string& key = rest[0];
    if (action == "get") {
        if (!store->HasKey(key)) {
            std::fprintf(stderr, "zanbel-tool store: no key %s\n", engine::PrintableText(key).c_str());
            return 1;
        }
        const std::string line = ValueText(*store, key) + "\n";
        // The value is written unescaped and by length, so a zero byte inside a text does not cut
        // it short.
        std::fwrite(line.data(), 1, line.size(), stdout);
        return 0;
    }

    // newValue is filled by now: dump and get have returned, and each accepted type of set
    // assigned it. The last branch takes whatever is neither int nor float, so a new alternative
    // in Value needs its own branch before it.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int32_t>)
                store->SetInt(key, v);
            else if constexpr (std::is_same_v<V, float>)
                store->SetFloat(key, v);
            else
                store->SetString(key, v);
        },
        *newValue);
    // The exit code depends on Save, not on the setter, so a script can tell whether the change
    // was kept.
    if (!store->Save()) {
        std::fprintf(stderr, "zanbel-tool store: save failed: %s\n", store->LastError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

ZANBEL_COMMAND("store", StoreUsage, StoreCommand);
