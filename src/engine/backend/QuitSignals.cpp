/*
 * Carries a signal number from the handler to callers that poll for it, through one flag of a type
 * a handler may write.
 */
#include "engine/backend/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;

void Record(int sig) { received = sig; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action = {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    // The default action returns for a signal once its handler has been entered.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Received() { return received; }

}  // namespace engine
