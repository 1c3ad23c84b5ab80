// An Internet or URL handle of the HTTP layer, closed when its holder goes.
#ifndef ZELM_TESTS_OWNED_HANDLE_H
#define ZELM_TESTS_OWNED_HANDLE_H

#include "platform/http/internet.h"

struct OwnedHandle {
    HINTERNET handle = nullptr;

    OwnedHandle() = default;
    explicit OwnedHandle(HINTERNET owned) : handle(owned) {}
    OwnedHandle(OwnedHandle &&other) noexcept : handle(other.handle) { other.handle = nullptr; }
    OwnedHandle &operator=(OwnedHandle &&other) noexcept
    {
        if (this != &other) {
            close();
            handle = other.handle;
            other.handle = nullptr;
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle &) = delete;
    OwnedHandle &operator=(const OwnedHandle &) = delete;
    ~OwnedHandle() { close(); }

    // Closes the handle now: what InternetCloseHandle says, FALSE when none is held.
    BOOL close()
    {
        BOOL closed = handle ? InternetCloseHandle(handle) : FALSE;
        handle = nullptr;
        return closed;
    }
};

#endif
