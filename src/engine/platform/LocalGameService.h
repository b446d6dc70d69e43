#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/platform/GameService.h"

struct sqlite3;

namespace engine::platform {

// The game service of one desktop machine, kept in a "cloud" folder that two
// installs may share (--cloud-dir):
//   profile.json             the local profile: a stable user id and a name
//   leaderboard.db           SQLite: the best score of each user on each board
//   saves/NAME.json          a saved game's metadata, naming its data file;
//   saves/NAME.GEN.data      the slot's bytes
// Every file is written to a temporary file, synced and renamed; a commit's
// commit point is the rename of the metadata, so a kill at any moment leaves
// the old or the new copy of a slot. Answers are given at once (the hub
// delivers them on the next frame).
class LocalGameService : public GameServiceBackend {
public:
    LocalGameService(Application& app, std::filesystem::path cloudDir);
    ~LocalGameService() override;

    const std::filesystem::path& CloudDir() const { return dir_; }

    void SignIn(Reply<bool> reply) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? userId_ : std::string(); }
    void PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) override;
    void LoadScores(const std::string& board, Reply<ScoresAnswer> reply) override;
    void LoadTop(const std::string& board, Reply<TopAnswer> reply) override;
    void ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) override;
    void OpenSave(const std::string& name, ConflictPolicy policy, Reply<OpenAnswer> reply) override;
    void ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) override;
    void CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                    Reply<RequestStatus> reply) override;
    void DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) override;

    // The pure slot operations, for tests and the kill helper.
    static bool IsValidSaveName(const std::string& name);
    // The one check of a data file name, for the read and the delete alike:
    // NAME.<digits>.data, a plain name inside the saves folder.
    static bool IsDataFileOf(const std::string& name, const std::string& file);
    // The data file a slot's metadata names, when it passes that check.
    static std::optional<std::string> DataFileOf(const std::string& name, const nlohmann::json& meta);
    bool CommitSlot(const std::string& name, const std::string& description, const std::string& bytes,
                    std::string* error = nullptr);
    std::optional<std::string> ReadSlot(const std::string& name, SavedGameMeta* meta = nullptr) const;

private:
    bool OpenBoard();
    std::optional<std::vector<ScoreEntry>> Scores(const std::string& board, int limit);
    std::filesystem::path SavesDir() const { return dir_ / "saves"; }
    std::string NowText() const;

    Application& app_;
    std::filesystem::path dir_;
    bool signedIn_ = false;
    std::string userId_, userName_;
    sqlite3* db_ = nullptr;
    Ref<Component> view_;
};

}  // namespace engine::platform
