// Writing one company block so that neither an interrupt nor a full disk cuts it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "fetch/walk_status.h"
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
    end_walk_status_by_signal();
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

static BlockWrite block_write = write;

void set_block_write(BlockWrite call)
{
    block_write = call ? call : write;
}

// Where a block written now begins in fd, when fd is a regular file that can
// be cut back to it; -1 otherwise.
static off_t block_start(int fd)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    int flags = fcntl(fd, F_GETFL);
    if (flags == -1) return -1;
    // Appended to (>>), a block goes to the end, wherever the offset stands.
    if (flags & O_APPEND) return status.st_size;
    return lseek(fd, 0, SEEK_CUR);
}

// Writes until all of data is out or a write fails; returns the failure's
// errno, or 0. *written counts what went out.
static int write_all(int fd, const char *data, size_t length, size_t *written)
{
    *written = 0;
    while (*written < length) {
        ssize_t count = block_write(fd, data + *written, length - *written);
        if (count < 0) return errno != 0 ? errno : EIO;
        if (count == 0) return EIO;  // nothing taken and no reason given: it would never end
        *written += static_cast<size_t>(count);
    }
    return 0;
}

static OutputState failed_block(int fd, off_t start, size_t written, int error, int *cause)
{
    if (error == EPIPE) return OUTPUT_READER_LEFT;
    *cause = error;
    // The output ends on a whole block when none of this one went out, or
    // when what did is taken back.
    if (written == 0 || (start >= 0 && ftruncate(fd, start) == 0)) return OUTPUT_FAILED;
    return OUTPUT_FAILED_CUT;
}

OutputState write_whole(int fd, const char *data, size_t length, int *cause)
{
    // Marked first, then looked at: a handler that saw no write going on
    // has left its number before the block starts, so the block never starts.
    writing.store(1);
    if (int held = held_signal.load())
        end_by(held);
    off_t start = block_start(fd);
    size_t written = 0;
    int error = write_all(fd, data, length, &written);
    OutputState state = error == 0 ? OUTPUT_GOOD : failed_block(fd, start, written, error, cause);
    writing.store(0);
    if (int held = held_signal.load())
        end_by(held);
    return state;
}
