// The status line a walk keeps at the bottom of a terminal: where it is, what it found, how long.
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "fetch/fetch_walk.h"
#include "fetch/walk_status.h"

// Redrawn at most this often while only the code moves on.
const long long REDRAW_MS = 250;
const int CODE_COUNT = LAST_CODE - FIRST_CODE + 1;

// Puts the line back at the row's start and wipes what stands after it.
static const char TO_LINE_START[] = "\r";
static const char WIPE_REST[] = "\033[K";

// 5:12, or 1:05:12 past an hour.
static void format_time(char *text, size_t size, long long seconds)
{
    if (seconds >= 3600)
        snprintf(text, size, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        snprintf(text, size, "%lld:%02lld", seconds / 60, seconds % 60);
}

// about 40 s, about 6 min, about 1 h 12 min: to the minute once past one.
static void format_estimate(char *text, size_t size, long long seconds)
{
    long long minutes = (seconds + 30) / 60;
    if (seconds < 60)
        snprintf(text, size, "  about %lld s left", seconds < 1 ? 1 : seconds);
    else if (minutes < 60)
        snprintf(text, size, "  about %lld min left", minutes);
    else
        snprintf(text, size, "  about %lld h %lld min left", minutes / 60, minutes % 60);
}

size_t format_walk_status(char *text, size_t size, const WalkFigures &figures, long long elapsed_ms, bool finished,
                          int width)
{
    if (size == 0) return 0;
    char taken[48], left[64] = "";
    format_time(taken, sizeof taken, elapsed_ms / 1000);
    long long done = figures.code - FIRST_CODE;
    if (!finished && done > 0 && elapsed_ms >= 1000)
        format_estimate(left, sizeof left, elapsed_ms * (CODE_COUNT - done) / done / 1000);
    int printed = snprintf(text, size, "%i/%i codes  %i written  %i refused  %s%s", figures.code, LAST_CODE,
                           figures.written, figures.refused, taken, left);
    size_t length = printed < 0 ? 0 : static_cast<size_t>(printed);
    if (length >= size) length = size - 1;
    if (width > 0 && length > static_cast<size_t>(width - 1)) length = static_cast<size_t>(width - 1);
    text[length] = '\0';
    return length;
}

struct StatusLine {
    bool on;
    FILE *terminal_stream;  // standard error as it was
    timespec start, drawn_at;
    WalkFigures drawn;      // the figures on the screen
    bool line_start;        // what was written last ended its line
};

static StatusLine status;
// On the screen, the cursor after it; a signal handler looks at it.
static std::atomic<bool> shown(false);
static_assert(std::atomic<bool>::is_always_lock_free, "used in signal handlers");

static long long ms_between(const timespec &from, const timespec &to)
{
    return (to.tv_sec - from.tv_sec) * 1000LL + (to.tv_nsec - from.tv_nsec) / 1000000;
}

// A terminal that has gone (a closed window) does not stop the walk: what
// cannot be written is dropped.
static void put(const char *data, size_t length)
{
    while (length > 0) {
        ssize_t count = write(STDERR_FILENO, data, length);
        if (count <= 0) return;
        data += count;
        length -= static_cast<size_t>(count);
    }
}

static void draw(const WalkFigures &figures, bool finished)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    winsize size = {};
    int width = ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
    char line[sizeof TO_LINE_START - 1 + WALK_STATUS_SIZE + sizeof WIPE_REST];
    size_t length = sizeof TO_LINE_START - 1;
    memcpy(line, TO_LINE_START, length);
    length += format_walk_status(line + length, WALK_STATUS_SIZE, figures, ms_between(status.start, now), finished,
                                 width);
    memcpy(line + length, WIPE_REST, sizeof WIPE_REST - 1);
    put(line, length + sizeof WIPE_REST - 1);
    status.drawn = figures;
    status.drawn_at = now;
    shown.store(true);
}

// Standard error's writes while the line is kept: the line goes first, and
// comes back at the walk's next step.
static ssize_t write_above(void *, const char *data, size_t length)
{
    if (length == 0) return 0;
    if (shown.exchange(false)) {
        put(TO_LINE_START, sizeof TO_LINE_START - 1);
        put(WIPE_REST, sizeof WIPE_REST - 1);
    }
    put(data, length);
    status.line_start = data[length - 1] == '\n';
    return static_cast<ssize_t>(length);
}

void begin_walk_status(FILE *out)
{
    status.on = false;
    if (!isatty(STDERR_FILENO) || isatty(fileno(out))) return;
    cookie_io_functions_t io = {nullptr, write_above, nullptr, nullptr};
    FILE *above = fopencookie(nullptr, "w", io);
    if (!above) return;
    setvbuf(above, nullptr, _IOLBF, BUFSIZ);
    status.terminal_stream = stderr;
    stderr = above;
    clock_gettime(CLOCK_MONOTONIC, &status.start);
    status.drawn_at = status.start;
    status.line_start = true;
    status.on = true;
}

void show_walk_status(const WalkFigures &figures)
{
    if (!status.on || !status.line_start) return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    bool counts_moved = figures.written != status.drawn.written || figures.refused != status.drawn.refused;
    if (!shown.load() || counts_moved || ms_between(status.drawn_at, now) >= REDRAW_MS) draw(figures, false);
}

void end_walk_status(const WalkFigures &figures)
{
    if (!status.on) return;
    fflush(stderr);
    if (status.line_start) draw(figures, true);
    shown.store(false);
    put("\n", 1);
    FILE *above = stderr;
    stderr = status.terminal_stream;
    fclose(above);
    status.on = false;
}

void end_walk_status_by_signal()
{
    if (shown.load()) put("\n", 1);
}
