// Where the layer keeps the user's files: the profile and the drive map under
// the XDG configuration directory, the IPC socket and instance lock under the
// runtime directory.
#pragma once

#include <optional>
#include <string>

namespace win16 {

// $HOME, or the password database's home directory when HOME is unset.
std::string home_dir();
// $XDG_CONFIG_HOME/tapestro, else $HOME/.config/tapestro. Not created here.
std::string config_dir();
// config_dir()/WIN.INI
std::string profile_path();
// config_dir()/DRIVES.INI
std::string drives_path();

}  // namespace win16
