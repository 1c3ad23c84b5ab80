// A loopback port that refuses connections for as long as its holder lives.
#include "tests/support/refused_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

RefusedPort::RefusedPort()
{
    // No SO_REUSEADDR: with it, another socket asking for it too could bind here.
    socket.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket.fd >= 0 && bind(socket.fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(socket.fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
}
