#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Application.h"

namespace engine::platform {

class ServerConnection;

// The answers of finished plays, waiting in a file of the data folder to be
// sent to the game server (POST /v1/plays), one play a request, oldest
// first. A play leaves the queue when the server has it (201, or 200 for a
// play it already had: the play id makes a resend harmless); a failure keeps
// it for the next try. The file holds at most kCapacity plays (the oldest go)
// and is replaced atomically. Only made when a server is configured: without
// one the game writes no queue at all.
class PlayStats : public Service {
public:
    struct Answer {
        std::int32_t question = 0;  // the quiz number
        bool correct = false;
        double time = 0;            // seconds to the answer
        std::int32_t kind = 0;      // the question's type (the bank's QuizType value)
        std::vector<std::string> items;  // the items in force ("decreaseChoices", ...)
        bool first = false;         // the player's first meeting with the question
        bool choicesRemoved = false;  // an item took choices away
    };
    struct Play {
        std::string playId;
        std::vector<Answer> answers;
    };

    static constexpr std::size_t kCapacity = 50;
    static constexpr const char* kFileName = "play-stats.json";
    // The store key of the settings switch: 0 stops the sending (default 1).
    static constexpr const char* kSendKey = "PlayStatsSend";

    PlayStats(Application& app, ServerConnection& server, std::filesystem::path file);

    // Queues a play (nothing for one without answers) and tries to send.
    void Enqueue(std::vector<Answer> answers);
    // Sends the oldest waiting play when the server may take it: the switch
    // is on, nothing is in flight, the device has its token. Never waits.
    void Flush();

    const std::deque<Play>& Waiting() const { return queue_; }
    bool Sending() const { return inFlight_; }

    static std::string BodyOf(const Play& play);

private:
    void Load();
    void Store();
    std::string NewPlayId();
    Application& app_;
    ServerConnection& server_;
    std::filesystem::path file_;
    std::deque<Play> queue_;
    bool inFlight_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // an answer after this is gone is dropped
};

}  // namespace engine::platform
