#pragma once

#include <filesystem>
#include <string>

namespace host {
class DesktopHost;
}

namespace bench {

// Writes the draw list the host's renderer prepared last (engine/gl/DrawList.h) as a frame list
// (bench/DrawListFile.h) into `folder`: list.txt, and beside it each texture the list draws as
// premultiplied RGBA rows read back from GL (picture-N.rgba). The textures are known by walking
// the scene on show: its sprites' and particles' pictures from the texture cache, its labels'
// bitmaps from the label textures. False with the reason when a texture of the list is none of
// those, the picture does not fill the frame, or a file cannot be written. Needs the context
// current.
bool writeFrameListOf(host::DesktopHost& host, const std::filesystem::path& folder, std::string& error);

}  // namespace bench
