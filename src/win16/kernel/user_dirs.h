// Where the layer keeps the user's files: the profile and the drive map under
// the XDG configuration directory, the IPC socket and instance lock under the
// runtime directory; and where the user keeps pictures.
#pragma once

#include <optional>
#include <string>

namespace win16 {

// $HOME, or the password database's home directory when HOME is unset.
std::string home_dir();
// $XDG_CONFIG_HOME when it is absolute, else $HOME/.config.
std::string xdg_config_home();
// xdg_config_home()/tapestro. Not created here.
std::string config_dir();
// config_dir()/WIN.INI
std::string profile_path();
// config_dir()/DRIVES.INI
std::string drives_path();
// The user's pictures folder when it exists: XDG_PICTURES_DIR as
// xdg_config_home()/user-dirs.dirs sets it ("$HOME/Pictures" or an absolute
// path; the home itself means none), else ~/Pictures.
std::optional<std::string> pictures_dir();

}  // namespace win16
