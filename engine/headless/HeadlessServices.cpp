/*
 * Gathers the headless services in one object and hands them out as pointers to its own members,
 * or to the asset files given to useAssets().
 */
#include "engine/headless/HeadlessServices.h"

namespace engine::headless {

HeadlessServices::HeadlessServices(const std::filesystem::path& assetFolder, bool echoLog, int pictureDensity)
    : folderAssets_(assetFolder), assets_(&folderAssets_), pictures_(folderAssets_, pictureDensity), log_(echoLog) {
    text_.emplace(*assets_);
}

void HeadlessServices::useAssets(AssetFiles& assets) {
    assets_ = &assets;
    // Made anew, because the old measurer reads its fonts from the files it was given.
    text_.emplace(*assets_);
}

Services HeadlessServices::services(std::uint32_t randomSeed) {
    Services services;
    services.audio = &audio_;
    services.hostCalls = &hostCalls_;
    services.pictures = &pictures_;
    services.assets = assets_;
    services.text = &*text_;
    services.log = &log_;
    services.randomSeed = randomSeed;
    return services;
}

}  // namespace engine::headless
