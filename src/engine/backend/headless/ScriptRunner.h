#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class HeadlessHost;

// Runs a scripted session on the headless host, one command a line:
//
//   wait SECONDS            run the game for that much virtual time
//   wait-shown PATH [S]     run until the node is shown (at most S seconds, default 10)
//   tap PATH                tap a node through the real hit test
//   press PATH              press the pointer on a node and hold it
//   drag DX DY              move the held pointer by DX, DY canvas units over four frames
//   release                 let the pointer go where it is
//   back                    press the back key
//   type TEXT               type into the text field being edited (tap it first)
//   key enter|backspace     press an editing key in that field
//   expect-scene NAME       the active scene is NAME
//   expect-shown PATH       the node exists and is shown
//   expect-hidden PATH      the node is missing or hidden
//   screenshot FILE         render the current frame to a PNG
//   dump-store FILE         write every stored key as key<TAB>type<TAB>value
//                           ("-": into the transcript, one "store" line a key)
//   expect-store KEY TYPE VALUE   the store holds KEY as TYPE (int, float, text) with VALUE
//   expect-file PATH        the file exists (relative to the working folder)
//   write-file PATH TEXT    writes TEXT (' stands for ") to a file below the working folder
//   expect-text PATH TEXT   the node's text (its own Text, else the first below it) is TEXT
//
// With the platform services installed (InstallServiceCommands):
//   network on|off          force the reachability
//   service NAME MODE       force a platform call (sign-in, post, load, view,
//                           open-save, read-save, commit-save, delete-save,
//                           remote-settings, web-view, capture) to answer as
//                           the local service does (ok), fail, or never answer
//   call-service NAME [ARGS] make that call from the script (a hidden command
//                           for checking the services; its answer goes to the
//                           transcript as "answer NAME ...")
//
// Blank lines and lines starting with # are skipped. The game adds its own
// commands with AddCommand. While the runner lives it provides the
// application a Transcript service, through which the game writes its own
// transcript lines.
// A failed command stops the run and names its line.
// When the game asks to quit (or a termination signal arrives) the run ends
// after that command, without failing, and the transcript says "quit".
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
    // The game's first frame. When set, it runs just before the first command
    // that is not a `service` or `network` line, so a script that begins with
    // those sets up the platform the start-up itself talks to (a player who
    // starts signed out, a start without a network).
    void SetFirstFrame(std::function<void()> frame) { firstFrame_ = std::move(frame); }

    // 0 when every line ran, 1 at the first failure (printed as FILE:LINE: message).
    int Run(std::istream& script, const std::string& name);
    int RunFile(const std::string& path);

    // Writes one transcript line at the current virtual time.
    void Note(const std::string& event);

    static std::vector<std::string> SplitArgs(const std::string& line);

    // Adds the platform commands above and sends the service calls (open-url,
    // leaderboard post, share, saved-game commit, dialog ...) to the transcript.
    void InstallServiceCommands();

private:
    // The first fault the game reported that no expect-fault line declared.
    std::string UnexpectedFault() const;
    HeadlessHost& host_;
    std::vector<std::string> expectedFaults_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    Screenshotter screenshotter_;
    std::function<void()> firstFrame_;
    // Owns the calls the script makes itself.
    LifeTokenOwner callOwner_;
};

// Writes every key of the store sorted, as key<TAB>type<TAB>value lines.
std::string DumpStore(const class PersistentStore& store);

}  // namespace engine
