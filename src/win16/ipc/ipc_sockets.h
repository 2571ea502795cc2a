// The sockets through which the processes of a user reach each other's
// top-level windows: one listening Unix socket per process, named
// <pid>.win in the user's runtime directory, and only peers of the same
// user on either end.
#pragma once

#include <sys/un.h>

#include <optional>
#include <string>
#include <vector>

namespace win16::ipc {

// The path of this process's socket in the runtime directory.
std::string own_socket_path(const std::string& runtime_directory);
// Where this process makes its socket before it listens: a name of the same
// length that no peer looks for.
std::string staging_socket_path(const std::string& runtime_directory);

// The sockets of the other processes, in name order; none while the runtime
// directory is missing (looking does not create it).
std::vector<std::string> other_sockets();

// Removes a socket that refused a connection when the process it is named
// after has ended.
void remove_if_stale(const std::string& path);

// The address of a socket path; nothing when it is too long for one.
std::optional<sockaddr_un> socket_address(const std::string& path);

// Whether the process at the other end of a connected socket is of our user.
bool peer_is_same_user(int fd);

}  // namespace win16::ipc
