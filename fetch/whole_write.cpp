// Writing one company block so that an interrupt never cuts it.
#include <csignal>

#include "fetch/whole_write.h"

static const int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

OutputState write_whole(FILE *stream, const char *data, size_t length, int *cause)
{
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal_number : ENDING_SIGNALS) sigaddset(&ending, signal_number);
    sigprocmask(SIG_BLOCK, &ending, &before);
    fwrite(data, 1, length, stream);
    OutputState state = output_state(stream, true, cause);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return state;
}
