// zanbel-tool backup: the cloud backup text of a store, and a restore from one,
// so a save can be moved by hand and the text checked from outside the game.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Command.h"
#include "common/DateText.h"
#include "engine/core/Clock.h"
#include "engine/core/PrintableText.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/SqliteStore.h"
#include "home/CloudDataManager.h"
#include "home/CloudBackupText.h"
#include "common/SaveDataKey.h"

namespace {

constexpr const char* BackupUsage = "backup [--data-dir DIR] build | restore";

// Returns 2 so that callers can return it directly; failures after the arguments are accepted
// return 1 instead.
int UsageError(const std::string& why) {
    std::fprintf(stderr,
                 "zanbel-tool backup: %s\n"
                 "usage: zanbel-tool %s\n"
                 "  build     print the store's backup text as a backup made now would commit it\n"
                 "            (no line end is added); the store is not changed; a text that a\n"
                 "            restore would refuse exits 1 with the reason and prints nothing\n"
                 "  restore   read one backup text from standard input and restore it as a cloud\n"
                 "            restore does, every value held to its key's rule; a refused text exits 1\n"
                 "            with the reason, the store untouched\n"
                 "  --data-dir DIR   the data folder (default: $XDG_DATA_HOME/quiz-zanbel or\n"
                 "                   ~/.local/share/quiz-zanbel)\n",
                 why.c_str(), BackupUsage);
    return 2;
}

// Both actions share the argument parsing and the opening of the store. What differs is decided
// before that: restore checks its text, creates the folder and takes the lock, while build only
// requires that the store exists.
int BackupCommand(const std::vector<std::string>& args) {
    std::string dataDirOption, action;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return UsageError("--data-dir needs a folder");
            dataDirOption = args[++i];
        } else if (a.rfind("--data-dir=", 0) == 0 && a.size() > 11) {
            // 11 is the length of "--data-dir=". With nothing after the sign the argument fails
            // the size test above and is reported as an unknown option.
            dataDirOption = a.substr(11);
        } else if (a.rfind("--", 0) == 0) {
            return UsageError("unknown option " + a);
        } else if (action.empty()) {
            action = a;
        } else {
            return UsageError("unexpected argument " + a);
        }
    }
    // Also catches the empty action, so from here on anything that is not restore is build.
    if (action != "build" && action != "restore")
        return UsageError(action.empty() ? "missing action" : "unknown action '" + action + "'");
    const bool restore = action == "restore";

    const auto dataDir = engine::DataDir::Resolve(dataDirOption);
    if (!dataDir) {
        std::fprintf(stderr, "zanbel-tool backup: no data folder (HOME is not set); use --data-dir\n");
        return 1;
    }
    const std::filesystem::path file = engine::DataDir::StorePath(*dataDir);

    // Read the whole text before anything touches the store.
    std::string text;
    if (restore) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (!std::cin.eof() && std::cin.fail()) {
            std::fprintf(stderr, "zanbel-tool backup: cannot read standard input\n");
            return 1;
        }
        std::string why;
        // Parsed here only for the verdict; Restore gets the raw text again further down. Refusing
        // at this point means that a bad text does not even create the data folder.
        if (!zanbel::CloudBackupText::Parse(text, &why)) {
            std::fprintf(stderr, "zanbel-tool backup: refused: %s\n", why.c_str());
            return 1;
        }
        std::string error;
        // A restore may target a folder that does not exist yet, so it is made before the lock is
        // taken and the store opened.
        if (!engine::DataDir::Create(*dataDir, &error)) {
            std::fprintf(stderr, "zanbel-tool backup: %s\n", error.c_str());
            return 1;
        }
    }
    // A running game would save its own progress over the restored one.
    std::optional<engine::DataDirLock> lock;
    if (restore) {
        // Held in a variable declared before the store, so it is released only after the store has
        // been closed, on every return path. The helper prints its own reason when it gives none.
        lock = HoldDataDirForWrite(*dataDir, "backup");
        if (!lock) return 1;
    } else {
        // Build takes no lock because it only reads. The error code overload keeps a failed lookup
        // from throwing; it counts as a missing store.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            std::fprintf(stderr, "zanbel-tool backup: no store at %s\n", file.string().c_str());
            return 1;
        }
    }

    engine::SqliteStore::Options options;
    options.moveAsideDamaged = false;  // the game's recovery, not the tool's
    // Only a restore may bring a new store into being; build opens the existing one read-only.
    options.create = restore;
    options.readOnly = !restore;
    std::string report;
    auto store = engine::SqliteStore::Open(file, options, &report);
    // Printed whether or not the open succeeded, so it must come before the null test.
    if (!report.empty()) std::fputs(report.c_str(), stderr);
    if (!store) return 1;

    engine::SystemClock clock;
    const std::string now = zanbel::DateText::Now(clock);
    if (!restore) {
        // The date and version go into the text in place of the stored values. The store itself
        // cannot take them, being open read-only.
        const zanbel::CloudBackupText::Replacement replace[] = {{zanbel::SaveDataKey::CloudSavedDate, now},
                                                                {zanbel::SaveDataKey::SavedVersion, ZANBEL_VERSION_TEXT}};
        const std::string out = zanbel::CloudBackupText::Build(*store, replace);
        // A text that no install would restore is not handed out as a backup.
        std::string why;
        if (!zanbel::CloudBackupText::Parse(out, &why)) {
            std::fprintf(stderr, "zanbel-tool backup: the store's backup text would be refused: %s\n", why.c_str());
            return 1;
        }
        // Written by length rather than as a C string, so no byte ends it early and no line end is
        // added. Output is buffered and an error may surface only at the flush, whose result
        // therefore decides the exit status.
        std::fwrite(out.data(), 1, out.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    std::string why;
    // Receives the same time and version values that build puts into its text. On failure the
    // store's last error, if it has one, follows the reason after a colon.
    if (!zanbel::CloudDataManager::Restore(*store, text, zanbel::CloudDataManager::Loaded{now, ZANBEL_VERSION_TEXT},
                                           &why)) {
        std::fprintf(stderr, "zanbel-tool backup: restore failed: %s%s%s\n", why.c_str(),
                     store->LastError().empty() ? "" : ": ", store->LastError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// The macro defines a static object named after the function, so the command is registered during
// program start without a call from elsewhere.
ZANBEL_COMMAND("backup", BackupUsage, BackupCommand);
