// A loopback port that refuses connections for as long as its holder lives.
#ifndef ZELM_TEST_REFUSED_PORT_H
#define ZELM_TEST_REFUSED_PORT_H

#include "tests/support/owned_fd.h"

// A TCP socket bound to a free loopback port that never listens: a connection
// to it is refused, and while it is held no other server (of this test or of
// one running beside it) can take the port.
struct RefusedPort {
    OwnedFd socket;
    int port = 0;  // 0 when no port could be bound

    RefusedPort();
};

#endif
