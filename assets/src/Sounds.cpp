/*
 * Encodes the catalogue's sounds one at a time and writes each into the pack.
 */
#include "assets/src/SoundModel.h"
#include "assets/src/Writers.h"

namespace assetgen {

void writeSounds(const PackFolder& pack) {
    for (const sound::PackSound& sound : sound::packSounds()) {
        pack.writeFile(sound.file, sound::encodePackSound(sound));
    }
}

}  // namespace assetgen
