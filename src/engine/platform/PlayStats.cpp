/*
 * Keeps finished plays in a queue that is mirrored to a JSON file and sends them to the server one
 * at a time. Construction loads the file and tries a send; Enqueue appends, saves and tries again.
 * Flush starts a request for the front play, and its answer handler removes that play, saves and
 * calls Flush once more, so a run of successes drains the queue. A send that gets no answer or an
 * unexpected status ends the run until Flush is next called.
 */
#include "engine/platform/PlayStats.h"

#include <cstdio>
#include <random>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFields.h"
#include "engine/platform/RemoteGameService.h"
#include "engine/storage/PersistentStore.h"

namespace engine::platform {

using nlohmann::json;

namespace {

json ToJson(const PlayStats::Play& play) {
    json answers = json::array();
    for (const auto& a : play.answers)
        answers.push_back({{"question", a.question},
                           {"correct", a.correct},
                           {"time", a.time},
                           {"kind", a.kind},
                           {"items", a.items},
                           {"first", a.first},
                           {"choicesRemoved", a.choicesRemoved}});
    return {{"playId", play.playId}, {"answers", answers}};
}

// A play read back from the file; none when the entry is not one (a damaged
// entry is dropped rather than sent).
std::optional<PlayStats::Play> FromJson(const json& j) {
    if (!j.is_object() || !j.contains("playId") || !j["playId"].is_string() || !j.contains("answers") ||
        !j["answers"].is_array())
        return std::nullopt;
    PlayStats::Play play{j["playId"].get<std::string>(), {}};
    for (const auto& a : j["answers"]) {
        if (!a.is_object()) return std::nullopt;
        PlayStats::Answer answer;
        answer.question = static_cast<std::int32_t>(IntField(a, "question", -1));
        // One answer without a usable question number discards the whole play, since its result
        // could not be tied to a question. Number 0 is valid, hence -1 as the fallback.
        if (answer.question < 0) return std::nullopt;
        answer.correct = a.value("correct", false);
        answer.time = a.contains("time") && a["time"].is_number() ? a["time"].get<double>() : 0.0;
        answer.kind = static_cast<std::int32_t>(IntField(a, "kind", 0));
        if (a.contains("items") && a["items"].is_array())
            for (const auto& i : a["items"])
                if (i.is_string()) answer.items.push_back(i.get<std::string>());
        answer.first = a.contains("first") && a["first"].is_boolean() && a["first"].get<bool>();
        answer.choicesRemoved = a.contains("choicesRemoved") && a["choicesRemoved"].is_boolean() &&
                                a["choicesRemoved"].get<bool>();
        play.answers.push_back(std::move(answer));
    }
    return play;
}

}  // namespace

PlayStats::PlayStats(Application& app, ServerConnection& server, std::filesystem::path file)
    : app_(app), server_(server), file_(std::move(file)) {
    Load();
    Flush();
}

std::string PlayStats::BodyOf(const Play& play) { return JsonText(ToJson(play)); }

void PlayStats::Load() {
    auto text = ReadWholeFile(file_);
    if (!text) return;
    auto j = ParseObject(*text);
    if (!j || !j->contains("plays") || !(*j)["plays"].is_array()) {
        std::fprintf(stderr, "play statistics: %s is not a queue; it is started again\n", file_.string().c_str());
        return;
    }
    for (const auto& entry : (*j)["plays"])
        if (auto play = FromJson(entry)) queue_.push_back(std::move(*play));
    while (queue_.size() > kCapacity) queue_.pop_front();
}

void PlayStats::Store() {
    json plays = json::array();
    for (const auto& p : queue_) plays.push_back(ToJson(p));
    std::string error;
    if (!WriteFileAtomically(file_, JsonText(json{{"plays", plays}}) + "\n", &error))
        std::fprintf(stderr, "play statistics: cannot write %s: %s\n", file_.string().c_str(), error.c_str());
}

std::string PlayStats::NewPlayId() {
    // 128 bits from the system's random source: ids of two installs never meet.
    std::random_device device;
    // The text takes 2 characters of prefix, 4 times 8 hex digits and the terminator: 35 of the
    // 40.
    char text[40];
    std::snprintf(text, sizeof text, "p-%08x%08x%08x%08x", device(), device(), device(), device());
    return text;
}

void PlayStats::Enqueue(std::vector<Answer> answers) {
    if (answers.empty()) return;
    if (answers.size() > 100) answers.resize(100);  // the server takes at most 100 a play
    queue_.push_back({NewPlayId(), std::move(answers)});
    while (queue_.size() > kCapacity) queue_.pop_front();
    // Saved before sending, so a play whose request is cut short is still in the file and goes out
    // again under the same id.
    Store();
    Flush();
}

void PlayStats::Flush() {
    if (inFlight_ || queue_.empty() || server_.Token().empty()) return;
    // With the switch off, plays are still queued and saved up to the capacity, and wait for a
    // Flush after it is turned on.
    if (app_.Store().GetInt(kSendKey, 1) == 0) return;
    inFlight_ = true;
    // The id is copied because the front may change while the request is out: with 50 plays
    // waiting, Enqueue pushes a 51st and pops the one being sent. The answer then finds another id
    // at the front and must not remove that play.
    const std::string id = queue_.front().playId;
    server_.Call("POST", "/v1/plays", BodyOf(queue_.front()), {},
                 [this, id, alive = std::weak_ptr<int>(life_)](HttpResponse r) {
                     // Tested before any member is touched: life_ goes with the object, and this
                     // would then dangle.
                     if (alive.expired()) return;
                     inFlight_ = false;
                     if (!r.Answered()) return;  // kept for the next try
                     // 201: recorded; 200: the server had it already. A 400 would
                     // refuse the same play forever: it is dropped too.
                     const bool done = r.status == 200 || r.status == 201 || r.status == 400;
                     // Leaving without a Flush avoids an endless resend loop against a server that
                     // keeps failing.
                     if (!done) return;
                     if (!queue_.empty() && queue_.front().playId == id) {
                         queue_.pop_front();
                         Store();
                     }
                     Flush();
                 });
}

}  // namespace engine::platform
