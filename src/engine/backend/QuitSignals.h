#pragma once

namespace engine {

// SIGTERM and SIGINT as a request to quit. The handler only records the
// signal; the frame loops (the window's and the headless host's) read it and
// end as they do when the window closes, so the program saves before it
// exits. A second signal ends the process at once, as with no handler, so a
// run that no longer steps can still be stopped.
class QuitSignals {
public:
    // Installs the handlers; once, at start-up, before any window opens.
    static void Install();
    // The signal that asked to quit, 0 while none did.
    static int Received();
};

}  // namespace engine
