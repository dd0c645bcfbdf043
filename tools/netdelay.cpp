// A link to a server as a slow or broken network gives it, on loopback:
//   netdelay TARGET_HOST TARGET_PORT [ROUND_TRIP_MS]
// It listens on a free loopback port, writes "port N" as its first line, and passes
// every connection on to the target, holding each chunk for half the round trip in
// each direction. SIGUSR1 cuts the link: nothing is passed on or accepted, and no
// side hears of it, as when cables are pulled; SIGUSR2 mends it, and what was sent
// meanwhile arrives then, as TCP would deliver it late.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <list>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t linkCut = 0;

// Beyond this much held in one direction the sender is not read, as a full link slows it.
constexpr std::size_t heldLimit = 4 << 20;

struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

// One direction of a connection: what was read from one side, on its way to the other.
struct Flow {
    int from;
    int to;
    std::deque<Chunk> held = {};
    std::size_t heldBytes = 0;
    bool ended = false; // the sender has closed its side
    bool passedEnd = false;
};

struct Connection {
    Flow up;
    Flow down;
    bool broken = false;
};

[[noreturn]] void fail(const char* what)
{
    std::perror(what);
    std::exit(1);
}

void tune(int socket)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
}

int connectTo(const char* host, const char* port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, port, &hints, &found) != 0)
        return -1;
    int server = -1;
    for (addrinfo* address = found; address && server < 0; address = address->ai_next) {
        server = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (server >= 0 && connect(server, address->ai_addr, address->ai_addrlen) != 0) {
            close(server);
            server = -1;
        }
    }
    freeaddrinfo(found);
    return server;
}

void readInto(Flow& flow, Connection& connection, std::chrono::microseconds halfTrip)
{
    static char buffer[1 << 20];
    const ssize_t count = read(flow.from, buffer, sizeof buffer);
    if (count > 0) {
        flow.held.push_back({Clock::now() + halfTrip, std::string(buffer, std::size_t(count))});
        flow.heldBytes += std::size_t(count);
    } else if (count == 0) {
        flow.ended = true;
    } else if (errno != EAGAIN && errno != EINTR) {
        connection.broken = true;
    }
}

// Passes on what is due, as much as the receiver takes now.
void passOn(Flow& flow, Connection& connection)
{
    const auto now = Clock::now();
    while (!flow.held.empty() && flow.held.front().due <= now) {
        std::string& bytes = flow.held.front().bytes;
        const ssize_t sent = send(flow.to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EINTR)
                connection.broken = true;
            return;
        }
        flow.heldBytes -= std::size_t(sent);
        if (std::size_t(sent) < bytes.size()) {
            bytes.erase(0, std::size_t(sent));
            return;
        }
        flow.held.pop_front();
    }
    if (flow.ended && flow.held.empty() && !flow.passedEnd) {
        shutdown(flow.to, SHUT_WR);
        flow.passedEnd = true;
    }
}

bool finished(const Connection& connection)
{
    return connection.broken || (connection.up.passedEnd && connection.down.passedEnd);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: netdelay TARGET_HOST TARGET_PORT [ROUND_TRIP_MS]\n");
        return 2;
    }
    const std::chrono::microseconds halfTrip(argc == 4 ? std::atol(argv[3]) * 500 : 0);
    signal(SIGUSR1, [](int) { linkCut = 1; });
    signal(SIGUSR2, [](int) { linkCut = 0; });
    signal(SIGPIPE, SIG_IGN);

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 64) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail("netdelay: listen");
    std::printf("port %d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    std::list<Connection> connections;
    std::vector<pollfd> polled;
    // For each socket polled, the connection and the flow it is read for, if any.
    std::vector<std::pair<Connection*, Flow*>> polledFlows;
    for (;;) {
        if (linkCut) {
            poll(nullptr, 0, 50);
            continue;
        }
        polled.assign(1, pollfd{listener, POLLIN, 0});
        polledFlows.assign(1, {nullptr, nullptr});
        auto wait = std::chrono::milliseconds(50);
        const auto now = Clock::now();
        for (Connection& connection : connections) {
            for (Flow* flow : {&connection.up, &connection.down}) {
                short events = 0;
                if (!flow->ended && flow->heldBytes < heldLimit)
                    events |= POLLIN;
                if (!flow->held.empty()) {
                    const auto due = flow->held.front().due;
                    if (due <= now)
                        events |= POLLOUT;
                    else
                        wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(due - now));
                }
                // A socket asked for nothing is left out, or its hang-up would wake the loop for ever.
                if (events & POLLIN) {
                    polled.push_back({flow->from, POLLIN, 0});
                    polledFlows.emplace_back(&connection, flow);
                }
                if (events & POLLOUT) {
                    polled.push_back({flow->to, POLLOUT, 0});
                    polledFlows.emplace_back(nullptr, nullptr);
                }
            }
        }
        if (poll(polled.data(), polled.size(), int(wait.count())) < 0 && errno != EINTR)
            fail("netdelay: poll");
        if (linkCut)
            continue;
        if (polled[0].revents & POLLIN) {
            const int client = accept(listener, nullptr, nullptr);
            if (client >= 0) {
                const int server = connectTo(argv[1], argv[2]);
                if (server < 0) {
                    close(client);
                } else {
                    tune(client);
                    tune(server);
                    connections.push_back(
                        {.up = {.from = client, .to = server}, .down = {.from = server, .to = client}});
                }
            }
        }
        for (std::size_t i = 1; i < polled.size(); ++i) {
            const auto [connection, flow] = polledFlows[i];
            if (flow && (polled[i].revents & (POLLIN | POLLHUP | POLLERR)))
                readInto(*flow, *connection, halfTrip);
        }
        for (Connection& connection : connections) {
            passOn(connection.up, connection);
            passOn(connection.down, connection);
        }
        for (auto connection = connections.begin(); connection != connections.end();) {
            if (finished(*connection)) {
                close(connection->up.from);
                close(connection->up.to);
                connection = connections.erase(connection);
            } else {
                ++connection;
            }
        }
    }
}
