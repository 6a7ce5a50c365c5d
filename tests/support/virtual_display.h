#pragma once
// An Xvfb server for the tests that open a window.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ta::test {

/// An Xvfb server on a display number of its own choosing, stopped when this goes.
class VirtualDisplay {
public:
    /// Starts the server; `display()` is empty and `whyNot()` says why when it cannot start.
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) {
            whyNot_ = "no pipe for Xvfb";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            std::string fd = std::to_string(ready[1]);
            freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number once it accepts clients.
        pollfd p{ready[0], POLLIN, 0};
        char number[16] = {};
        if (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(ready[0], number, sizeof number - 1) > 0 &&
            answers(std::atoi(number)))
            display_ = std::string(":") + std::to_string(std::atoi(number));
        else
            whyNot_ = "Xvfb did not start (is the xvfb package installed?)";
        close(ready[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::optional<std::string>& display() const { return display_; }
    const std::string& whyNot() const { return whyNot_; }

private:
    /// Servers started side by side announce their number before they finish a client's handshake;
    /// wait until the display completes one (a bare X handshake, no library needed).
    bool answers(int number) const {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int attempt = 0; attempt < 200; ++attempt, usleep(50000)) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return false;
            int s = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            // Little-endian client, protocol 11.0, no authorisation.
            const unsigned char hello[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            unsigned char reply[8] = {};
            bool accepted = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                            write(s, hello, sizeof hello) == sizeof hello && read(s, reply, sizeof reply) > 0 &&
                            reply[0] == 1;
            close(s);
            if (accepted) return true;
        }
        return false;
    }

    pid_t pid_ = -1;
    std::optional<std::string> display_;
    std::string whyNot_;
};

}  // namespace ta::test
