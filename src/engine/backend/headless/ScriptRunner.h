#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {

class HeadlessHost;

// Runs a scripted session on the headless host, one command a line:
//
//   wait SECONDS            run the game for that much virtual time
//   wait-shown PATH [S]     run until the node is shown (at most S seconds, default 10)
//   tap PATH                tap a node through the real hit test
//   back                    press the back key
//   expect-scene NAME       the active scene is NAME
//   expect-shown PATH       the node exists and is shown
//   expect-hidden PATH      the node is missing or hidden
//   screenshot FILE         render the current frame to a PNG
//   dump-store FILE         write every stored key as key<TAB>type<TAB>value
//
// Blank lines and lines starting with # are skipped. The game adds its own
// commands with AddCommand. While the runner lives it provides the
// application a Transcript service, through which the game writes its own
// transcript lines. A failed command stops the run and names its line.
// Everything noteworthy (scene loads, store saves, sounds) goes to the
// transcript as "[   1.250] event", stamped with virtual time.
class ScriptRunner {
public:
    // Returns the empty text on success, otherwise what went wrong.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    using Screenshotter = std::function<bool(const std::string& path, std::string* error)>;

    ScriptRunner(HeadlessHost& host, std::ostream& transcript);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void AddCommand(const std::string& name, Command command);
    void SetScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }

    // 0 when every line ran, 1 at the first failure (printed as FILE:LINE: message).
    int Run(std::istream& script, const std::string& name);
    int RunFile(const std::string& path);

    // Writes one transcript line at the current virtual time.
    void Note(const std::string& event);

    static std::vector<std::string> SplitArgs(const std::string& line);

private:
    HeadlessHost& host_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    Screenshotter screenshotter_;
};

// Writes every key of the store sorted, as key<TAB>type<TAB>value lines.
std::string DumpStore(const class PersistentStore& store);

}  // namespace engine
