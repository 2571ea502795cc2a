// The user's runtime directory: $XDG_RUNTIME_DIR/tapestro, else
// /tmp/tapestro-UID. It holds the instance lock and the sockets through which
// other programs reach our windows, so it must be ours alone.
#pragma once

#include <optional>
#include <string>

namespace win16 {

// The directory, created with mode 0700 when missing. Nothing, with the
// reason in *error, when it is not a directory of ours (another user's, a
// symbolic link, a file) or cannot be made private.
std::optional<std::string> runtime_dir(std::string* error);

}  // namespace win16
