#include "ads/AdPlugin.h"

#include "ads/NoAdsPlugin.h"

namespace ads {
namespace {

NoAdsPlugin& standIn() {
    static NoAdsPlugin plugin;
    return plugin;
}

AdPlugin* installed = nullptr;

}  // namespace

AdPlugin& adPlugin() {
    if (installed != nullptr) {
        return *installed;
    }
    return standIn();
}

void installAdPlugin(AdPlugin* plugin) { installed = plugin; }

}  // namespace ads
