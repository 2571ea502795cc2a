// The user's runtime directory: $XDG_RUNTIME_DIR/tapestro, else
// $XDG_CACHE_HOME/tapestro/run (~/.cache/tapestro/run), which no other user
// can make first. It holds the instance lock and the sockets through which
// other programs reach our windows, so it must be ours alone, with nothing
// in it that is not ours.
#pragma once

#include <optional>
#include <string>

namespace win16 {

// Where the directory is, whether or not it exists now.
std::string runtime_dir_path();

// The directory, created with mode 0700 when missing; entries of other users
// are removed. Nothing, with the reason in *error, when it is not a directory
// of ours (another user's, a symbolic link, a file), cannot be made private
// or cleared, or its path is too long for a socket in it.
std::optional<std::string> runtime_dir(std::string* error);

// The directory when it exists now and is ours, made private as above; it is
// never created. For those who only look in it, or come back to it after it
// went: a directory someone removed stays removed.
std::optional<std::string> existing_runtime_dir();

}  // namespace win16
