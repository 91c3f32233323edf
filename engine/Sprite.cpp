/*
 * Builds a node sized from its picture; create sets the engine before calling setPicture, which
 * asks that engine for the size.
 */
#include "engine/Sprite.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pictures.h"
#include "engine/Printable.h"

namespace engine {

Ptr<Sprite> Sprite::create(Engine& engine, const std::string& pictureFile) {
    Ptr<Sprite> sprite(new Sprite());
    sprite->setEngine(engine);
    sprite->setPicture(pictureFile);
    return sprite;
}

void Sprite::setPicture(const std::string& pictureFile) {
    // Stored before the lookup, so picture() returns the requested name even when the file is
    // missing.
    picture_ = pictureFile;
    const std::optional<Size> size = engine().pictures().pictureSize(pictureFile);
    if (!size) {
        log("Sprite: missing picture \"%s\"", printable(pictureFile).c_str());
        setContentSize({});
        return;
    }
    setContentSize(*size);
}

}  // namespace engine
