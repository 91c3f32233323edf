#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/Services.h"
#include "engine/headless/CapturedLog.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/headless/RecordingHostCalls.h"
#include "engine/pack/DensityAssets.h"
#include "engine/pack/FolderAssets.h"
#include "engine/text/TrueTypeMeasurer.h"

namespace engine::headless {

// The headless backend in one piece: recorded sound and host calls, a captured log, and the asset
// pack of one folder (its files, its pictures' sizes read from their headers at the picture
// density given, its fonts for measuring text). It has no store: where a save lives is the host's to say.
//
// It outlives every engine made from its services.
class HeadlessServices {
public:
    // With `echoLog`, every log line is also written to standard error as it comes.
    explicit HeadlessServices(const std::filesystem::path& assetFolder, bool echoLog = false, int pictureDensity = 1);
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    // A test's own asset files in place of the folder's; text is then measured with their fonts.
    // Picture sizes still come from the folder. Not owned. Called before any engine is made.
    void useAssets(AssetFiles& assets);

    // Every service above, for an engine with this random seed.
    Services services(std::uint32_t randomSeed = Services{}.randomSeed);

    RecordingAudio& audio() { return audio_; }
    const RecordingAudio& audio() const { return audio_; }
    RecordingHostCalls& hostCalls() { return hostCalls_; }
    CapturedLog& log() { return log_; }
    AssetFiles& assets() { return *assets_; }
    pack::DensityAssets& pictures() { return pictures_; }
    TextMeasurer& text() { return *text_; }

private:
    pack::FolderAssets folderAssets_;
    AssetFiles* assets_;                          // the folder's files, or a test's own
    pack::DensityAssets pictures_;                // over the folder's files
    std::optional<text::TrueTypeMeasurer> text_;  // reads its fonts from *assets_
    RecordingAudio audio_;
    RecordingHostCalls hostCalls_;
    CapturedLog log_;
};

}  // namespace engine::headless
