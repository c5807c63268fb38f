#include "signal_end.h"

#include "frmEditor.h"
#include "recovery_keeper.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace signalend {

namespace {

constexpr int Ending[] = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1};

// Only what is safe in a handler: one write, errno kept for the code it interrupted.
extern "C" void noteSignal(int signal)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

[[noreturn]] void endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal); // where the signal could not end it
}

} // namespace

void KeepWorkOnSignals(frmEditor &form)
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals end the program as they always did
    auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
        unsigned char signal = 0;
        if (::read(pipeEnds[0], &signal, 1) != 1)
            return;
        // Nothing unsaved ends as cleanly as a close; else the copy is there for the next start.
        if (form.IsUnsaved())
            form.recovery().keepNow();
        else
            form.recovery().endCleanly();
        endBy(signal);
    });
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Ending)
        ::sigaction(signal, &action, nullptr);
}

} // namespace signalend
