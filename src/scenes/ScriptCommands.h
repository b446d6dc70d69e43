#pragma once

namespace engine {
class HeadlessHost;
class ScriptRunner;
}  // namespace engine

namespace zanbel {

// The game's own commands of a scripted run:
//   answer correct|wrong   answer the open question through the real hit test
//                          (for several answers: the toggles, then decide)
//   give-item TYPE PLAYS   put an item in force for that many plays
//   debug-switch NAME on|off   a developer switch the play reads
void InstallScriptCommands(engine::ScriptRunner& runner, engine::HeadlessHost& host);

}  // namespace zanbel
