// Writing one company block so that an interrupt never cuts it.
#include <atomic>
#include <csignal>

#include "fetch/whole_write.h"

static const int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A signal mask covers only the thread that sets it, and the kernel hands a
// signal to any thread that does not block it (libcurl's resolver threads
// too). So the signals are caught in every thread, and a handler that finds
// a block being written leaves the signal's number for the writer.
static std::atomic<int> writing(0);
static std::atomic<int> held_signal(0);
static_assert(std::atomic<int>::is_always_lock_free, "used in signal handlers");

// Ends the process as the signal itself would have, core file and status alike.
static void end_by(int signal_number)
{
    signal(signal_number, SIG_DFL);
    raise(signal_number);  // delivered once the handler (if any) returns
}

static void on_ending_signal(int signal_number)
{
    held_signal.store(signal_number);
    if (writing.load() == 0)
        end_by(signal_number);
}

void catch_ending_signals()
{
    struct sigaction action = {};
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESTART;  // a write the signal interrupts goes on
    sigemptyset(&action.sa_mask);
    for (int signal_number : ENDING_SIGNALS) sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : ENDING_SIGNALS) {
        struct sigaction before;
        // A signal ignored by whoever started the program (nohup) stays so.
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal_number, &action, nullptr);
    }
}

OutputState write_whole(FILE *stream, const char *data, size_t length, int *cause)
{
    // Marked first, then looked at: a handler that saw no write going on
    // has left its number before the block starts, so the block never starts.
    writing.store(1);
    if (int held = held_signal.load())
        end_by(held);
    fwrite(data, 1, length, stream);
    OutputState state = output_state(stream, true, cause);
    writing.store(0);
    if (int held = held_signal.load())
        end_by(held);
    return state;
}
