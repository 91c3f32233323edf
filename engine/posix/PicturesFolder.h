#pragma once

#include <filesystem>

namespace engine::posix {

// The user's pictures folder, decided from the environment and the user's folder list alone:
//   XDG_PICTURES_DIR as user-dirs.dirs gives it, in $XDG_CONFIG_HOME when that is an absolute
//     path, else in $HOME/.config;
//   $HOME/Pictures otherwise, when HOME is an absolute path;
//   the current folder when neither gives a folder.
// The list holds lines XDG_NAME_DIR="$HOME/Path" or XDG_NAME_DIR="/Path", comments start with
// '#', and the last line for a name wins; a path not starting with '/' lies under $HOME, and
// one that needs $HOME while HOME is no absolute path counts as not given. Nothing is created.
std::filesystem::path picturesFolder();

}  // namespace engine::posix
