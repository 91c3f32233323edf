#pragma once

#include <filesystem>
#include <string>

namespace engine::posix {

// Where the game keeps its saved data, decided from the environment alone:
//   $XDG_DATA_HOME/appName       when XDG_DATA_HOME is an absolute path,
//   $HOME/.local/share/appName   else when HOME is an absolute path,
//   <current folder>/appName-data otherwise.
// Relative or empty values of either variable are ignored, as the XDG rules ask. The folder is
// not created here; FileStore::load creates it when it claims the folder.
std::filesystem::path defaultDataFolder(const std::string& appName);

}  // namespace engine::posix
