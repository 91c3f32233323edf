#pragma once

#include <cstdint>

namespace engine {

class AssetFiles;
class Audio;
class HostCalls;
class KeyValueStore;
class LogSink;
class Pictures;
class TextMeasurer;

// What a backend provides. The engine does not own these; the host keeps them alive for as
// long as the engine runs.
struct Services {
    Audio* audio = nullptr;
    KeyValueStore* store = nullptr;
    HostCalls* hostCalls = nullptr;
    Pictures* pictures = nullptr;
    AssetFiles* assets = nullptr;
    TextMeasurer* text = nullptr;
    LogSink* log = nullptr;
    std::uint32_t randomSeed = 5489u;
};

}  // namespace engine
