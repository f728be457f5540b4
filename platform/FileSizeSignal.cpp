#include "platform/FileSizeSignal.h"

#include <signal.h>

namespace {

// The write that raised the signal fails with EFBIG, and that is all.
void doNothingOnFileSizeSignal(int) {}

} // namespace

void catchFileSizeSignal()
{
    struct sigaction guard {};
    guard.sa_handler = doNothingOnFileSizeSignal;
    sigemptyset(&guard.sa_mask);
    guard.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &guard, nullptr);
}
