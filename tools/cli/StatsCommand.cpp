// zanbel-tool stats: the correct rates the game server measured from players'
// answers, printed, or written into the quiz files' correct-rate column.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Command.h"
#include "engine/core/PrintableText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JsonFields.h"

namespace {

using engine::platform::HttpClient;
using engine::platform::HttpRequest;
using engine::platform::HttpResponse;

// Counted from 0, so this is the last of the 16 columns.
constexpr int kRateColumn = 15;
constexpr int kColumns = 16;

// Both numbers go into the printed table; only the rate is written to the quiz files.
struct Measured {
    long long answers = 0;
    double rate = 0;
};

// Turns the callback interface into a blocking call by pumping the client until the callback has
// run. The callback writes to a local variable, so this function must not return before then. The
// loop has no limit of its own and relies on the client to deliver an answer or an error.
HttpResponse Fetch(HttpClient& http, HttpRequest request) {
    std::optional<HttpResponse> answer;
    http.Send(std::move(request), [&](HttpResponse r) { answer = std::move(r); });
    while (!answer) {
        http.Pump();
        // Tested again after the pump so that an answer that has just arrived is not held up by
        // another sleep.
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *answer;
}

// The rate as the quiz files hold it: the shortest text that reads back as the same number.
std::string RateText(double rate) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. A rate of 0.5
    // gives "0.5" and 1.0 gives "1".
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, rate);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

// Replaces column 15 of every line whose quiz number has a rate; everything
// else, line ends included, stays byte for byte. Returns how many lines changed.
int RewriteRates(std::string& bytes, const std::map<long long, Measured>& rates) {
    std::string out;
    out.reserve(bytes.size() + 64);
    int changed = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = bytes.size();
        // For "a\r\nb" the first line has end 1 and next 3, so its ending is both bytes. Keeping
        // the ending apart lets it be put back unchanged, even in a file that mixes styles.
        std::size_t next = end;  // past the line's end: CR, LF or CR LF
        if (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
        std::string line = bytes.substr(pos, end - pos);
        const std::string ending = bytes.substr(end, next - end);
        std::vector<std::string> fields;
        // Splits by hand so that empty fields count, the last one included: a row with nothing
        // after its final tab still has 16 fields and can receive a rate.
        for (std::size_t f = 0;;) {
            std::size_t tab = line.find('\t', f);
            fields.push_back(line.substr(f, tab == std::string::npos ? std::string::npos : tab - f));
            if (tab == std::string::npos) break;
            f = tab + 1;
        }
        long long number = -1;
        // A row with any other number of columns keeps -1 and is copied as it stands.
        if (fields.size() == kColumns && !fields[0].empty()) {
            auto [p, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), number);
            // The whole field must be a number; "12a" is refused although its first digits parse.
            // This also passes over a heading line whose first field is a word.
            if (ec != std::errc() || p != fields[0].data() + fields[0].size()) number = -1;
        }
        auto it = number >= 0 ? rates.find(number) : rates.end();
        if (it != rates.end()) {
            const std::string rate = RateText(it->second.rate);
            // Compared as text, so a stored "0.50" is replaced by "0.5" and counted as a change
            // although the value is the same.
            if (fields[kRateColumn] != rate) {
                fields[kRateColumn] = rate;
                ++changed;
                line.clear();
                for (int i = 0; i < kColumns; ++i) line += (i ? "\t" : "") + fields[i];
            }
        }
        out += line;
        out += ending;
        pos = next;
    }
    // With no change the caller's bytes stay untouched and the copy is dropped.
    if (changed) bytes = std::move(out);
    return changed;
}

// Works in stages: arguments, a token, the statistics, the printed table and, with a folder given,
// the rewriting of its files. Bad arguments return 2, later failures 1. No quiz file is opened
// until the server's answer has been checked.
int Stats(const std::vector<std::string>& args) {
    std::string server, ca, tokenFile, writeDir;
    long long minAnswers = 30;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Moves the index on to the value it takes. The message below therefore names the value
        // when a number is bad, but the option itself when its value is missing.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string n;
        bool ok = true;
        if (args[i] == "--server") ok = value(server);
        else if (args[i] == "--server-ca") ok = value(ca);
        else if (args[i] == "--token-file") ok = value(tokenFile);
        else if (args[i] == "--write-rates") ok = value(writeDir);
        else if (args[i] == "--min-answers") {
            ok = value(n);
            // A missing value leaves `n` empty, which does not parse either. The end pointer test
            // refuses trailing characters, as in "30x".
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), minAnswers);
            ok = ok && ec == std::errc() && p == n.data() + n.size() && minAnswers >= 1;
        } else ok = false;
        if (!ok) {
            std::fprintf(stderr, "zanbel-tool stats: bad argument '%s'\n", engine::PrintableText(args[i]).c_str());
            return 2;
        }
    }
    if (server.empty()) {
        std::fprintf(stderr, "zanbel-tool stats: --server URL is needed\n");
        return 2;
    }
    while (!server.empty() && server.back() == '/') server.pop_back();
    // Asked before the client is built, so a refused address is never contacted.
    if (std::string why = HttpClient::RefusalOf(server); !why.empty()) {
        std::fprintf(stderr, "zanbel-tool stats: %s\n", why.c_str());
        return 2;
    }
    HttpClient http(HttpClient::Options{ca});
    std::string token;
    if (!tokenFile.empty()) {
        auto text = engine::platform::ReadWholeFile(tokenFile);
        if (!text) {
            std::fprintf(stderr, "zanbel-tool stats: cannot read %s\n", engine::PrintableText(tokenFile).c_str());
            return 1;
        }
        // Line ends at the end of the file are cut off below, as they would otherwise become part
        // of the Authorization header.
        token = *text;
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
    } else {
        // The statistics are open to any account: a device account of the tool's own, kept in memory only.
        HttpRequest r;
        r.method = "POST";
        r.url = server + "/v1/accounts";
        r.timeoutMs = 10000;
        HttpResponse a = Fetch(http, r);
        // Only status 201 with a JSON object counts. Every other outcome ends as an empty token,
        // so one test below covers them all.
        auto j = a.Answered() && a.status == 201 ? engine::platform::ParseObject(a.body) : std::nullopt;
        token = j ? engine::platform::TextField(*j, "token") : "";
        if (token.empty()) {
            std::fprintf(stderr, "zanbel-tool stats: no account from the server (%s)\n",
                         a.Answered() ? ("status " + std::to_string(a.status)).c_str() : a.error.c_str());
            return 1;
        }
    }
    HttpRequest q;
    q.method = "GET";
    q.url = server + "/v1/questions/stats?measured=1";
    q.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
    q.timeoutMs = 20000;
    HttpResponse r = Fetch(http, q);
    auto j = r.Answered() && r.status == 200 ? engine::platform::ParseObject(r.body) : std::nullopt;
    // The type is checked here because the loop below goes through the entries as an array.
    if (!j || !j->contains("questions") || !(*j)["questions"].is_array()) {
        std::fprintf(stderr, "zanbel-tool stats: the server gave no statistics (%s)\n",
                     r.Answered() ? ("status " + std::to_string(r.status)).c_str() : r.error.c_str());
        return 1;
    }
    // A missing field counts as false, so a server that does not know the distinction ends the run
    // before any rate is used.
    if (!j->value("measured", false)) {
        std::fprintf(stderr, "zanbel-tool stats: the server does not separate measured answers; nothing is written\n");
        return 1;
    }
    std::map<long long, Measured> rates;
    for (const auto& e : (*j)["questions"]) {
        // Unusable entries are skipped one by one, so a single bad one does not spoil the rest.
        if (!e.is_object() || !e.contains("correctRate") || !e["correctRate"].is_number()) continue;
        const long long question = engine::platform::IntField(e, "question", -1);
        const long long answers = engine::platform::IntField(e, "answers", 0);
        const double rate = e["correctRate"].get<double>();
        // The range test is written as a negation so that NaN, which fails both comparisons, is
        // dropped too. With the default minimum, 29 answers are too few and 30 are enough.
        if (question < 0 || answers < minAnswers || !(rate >= 0 && rate <= 1)) continue;
        // If a question appears twice, its later entry wins. The map keeps the numbers in
        // ascending order, which is also the order of the table.
        rates[question] = {answers, rate};
    }
    // The table goes to standard output and all messages to standard error, so it can be
    // redirected cleanly.
    std::printf("question\tanswers\trate\n");
    for (const auto& [question, m] : rates) std::printf("%lld\t%lld\t%s\n", question, m.answers, RateText(m.rate).c_str());
    if (writeDir.empty()) return 0;

    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(writeDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".tsv") files.push_back(e.path());
    // An unreadable folder yields an empty loop rather than an exception from the iterator's
    // constructor, so the error has to be looked at here.
    if (ec) {
        std::fprintf(stderr, "zanbel-tool stats: cannot read %s\n", engine::PrintableText(writeDir).c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    // One failing file does not stop the others. Files already written keep their new rates, and
    // the exit status becomes 1.
    int failures = 0;
    for (const auto& f : files) {
        auto bytes = engine::platform::ReadWholeFile(f);
        if (!bytes) {
            std::fprintf(stderr, "zanbel-tool stats: cannot read %s\n", engine::PrintableText(f.string()).c_str());
            ++failures;
            continue;
        }
        const int changed = RewriteRates(*bytes, rates);
        // A file whose rates are already current is not written again, so a second run with the
        // same numbers writes nothing.
        if (!changed) continue;
        std::string error;
        if (!engine::platform::WriteFileAtomically(f, *bytes, &error)) {
            std::fprintf(stderr, "zanbel-tool stats: cannot write %s: %s\n", engine::PrintableText(f.string()).c_str(),
                         error.c_str());
            ++failures;
            continue;
        }
        std::fprintf(stderr, "%s: %d rates written\n", engine::PrintableText(f.filename().string()).c_str(), changed);
    }
    return failures ? 1 : 0;
}

}  // namespace

// Only --server is required. Without --write-rates the command prints the table and leaves the
// quiz files alone.
ZANBEL_COMMAND("stats",
               "stats --server URL [--server-ca FILE] [--token-file FILE] [--min-answers N] [--write-rates DIR]",
               Stats);
