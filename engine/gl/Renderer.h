#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/gl/BatchDrawer.h"
#include "engine/gl/DrawList.h"
#include "engine/gl/LabelTextures.h"
#include "engine/gl/PartialRedraw.h"
#include "engine/gl/TextureCache.h"

namespace engine {
class AssetFiles;
class Engine;
class Label;
class Node;
class Scene;
enum class Fit;
}  // namespace engine

namespace engine::gl {

// Draws what the engine shows: the running scene (during a fade the scene the fade shows, then
// black at the fade's darkness), into the frame's picture area (engine::pictureArea: the whole
// frame, or under a whole fit the part of it that shows the design space undistorted), the rest
// of the frame black. The window (y up) maps onto a GL viewport over that area as it is, since
// GL's window space is y up too; only pictures, whose rows run top down, are turned over by
// their texture coordinates.
//
// Drawing is two steps, so a host can skip frames that would look the same: prepare() builds the
// draw list on the CPU and gives its signature; submit() sends it to GL. Both need the context
// current, as does everything else but the constructor and requestPictures(). Every colour is
// premultiplied: pictures at upload, vertex colours here.
class Renderer {
public:
    // Draws labels with `fonts`, which the host's text measurer reads too; both outlive it.
    Renderer(const AssetFiles& assets, text::TrueTypeFonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and makes the buffers; false (with the reason) when GL refuses.
    bool init(std::string& error);

    // The pack file a sprite's or a particle system's picture is drawn from (the host's picture
    // density: pack::DensityAssets::storedFile); the picture's own name when empty. The texture
    // cache holds textures by that file, so a change of files at a scene change leaves the old
    // ones to the cache's budget like any scene's gone by.
    using PictureFiles = std::function<std::string(const std::string& picture)>;
    void setPictureFiles(PictureFiles files);
    std::string fileOf(const std::string& picture) const { return pictureFiles_(picture); }

    // Has the pictures of the scenes on show decoded on worker threads, ahead of the frame that
    // draws them: a host calls it before its window and context exist, so that the first frame
    // finds its pictures decoded. Needs no context.
    void requestPictures(const Engine& engine);

    // Whether a scene change may keep the last picture a few frames while the new one's
    // pictures are decoded (MayWait), or must draw the present picture whatever it costs (Now).
    enum class Pictures { MayWait, Now };

    // Builds the draw list of the engine's present picture and returns its signature: two
    // calls give the same signature exactly when they would draw the same triangles. While
    // awaitingPictures(), the list and signature of the last picture stay as they were. On the
    // way it uploads pictures decoded ahead of need for a part of the frame's time, read with
    // `now`: the clock of the host's loop; more of it in a frame that keeps the last picture,
    // none in one that puts a scene on show (whose first frame draws it whole).
    std::uint64_t prepare(const Engine& engine, const ReadTime& now, Pictures pictures = Pictures::MayWait);
    // Clears the frame to black and draws the prepared list over it, into the picture area of a
    // frame of `framePixels` under the fit of the engine last prepared; nothing is drawn on the
    // bars beside the area. With `within` (window points), only the pixels of the area that hold
    // it are cleared and drawn; the rest of the frame, bars included, keeps what it held, so
    // `within` must hold every change since the picture the frame holds was drawn. Returns the
    // frame pixels it drew: all of the frame, or those `within` touches (empty when none).
    PixelBox submit(Size framePixels, std::optional<Rect> within = std::nullopt);
    // Lays one colour (premultiplied RGBA) over the whole frame as it is, blended as any quad
    // is: for what a host shows over the game's picture and keeps out of its draw list and
    // signature (a screenshot's flash). Call after submit(), before presenting.
    void cover(Size framePixels, const std::uint8_t (&rgba)[4]);
    // Where the list prepared last differs from the one prepared before it (window points):
    // empty when the two draw the same, the whole window when they cannot be compared quad by
    // quad (other batches, another window size).
    // Whether a quad of it moved rather than only changing colour (ListChange).
    const ListChange& changed() const { return changed_; }

    std::uint64_t signature() const { return signature_; }
    // The list prepared last, which submit() draws.
    const DrawList& drawList() const { return list_; }
    const std::vector<Batch>& batches() const { return list_.batches(); }
    std::size_t quads() const { return list_.quads(); }
    TextureCache& textures() { return textures_; }
    const TextureCache& textures() const { return textures_; }
    // The labels' textures, drawn at the pixels a window point takes where the window is drawn.
    LabelTextures& labels() { return labels_; }
    // Times a label's text was drawn into a bitmap, since the renderer was made.
    std::size_t labelRasterizations() const { return labels_.rasterizations(); }

    // Whether quads that an opaque picture over the whole window hides are left out of the draw
    // list (the default). Off, everything is drawn, to compare the two pictures.
    void setHiddenQuadsSkipped(bool skipped) { hiddenQuadsSkipped_ = skipped; }

    // Up to how many frames a scene shown without its pictures loaded waits for them, the last
    // picture staying on screen meanwhile; past that it loads them in the frame. 0 (the
    // default): never wait. Only scene changes wait, never the first picture.
    void setPictureWait(int frames) { pictureWaitFrames_ = frames; }
    // Whether the last prepare() kept the last picture, waiting for the new one's pictures.
    bool awaitingPictures() const { return waiting_.has_value(); }
    // Whether pictures are being decoded where the frame cannot wait for them (the browser's
    // decoder): a host holds its first picture until there are none, as a scene change waits.
    bool decodingElsewhere() const { return textures_.anyDecodingElsewhere(); }
    // Frames drawn with the last picture kept, since the renderer was made.
    std::size_t framesKeptForPictures() const { return framesKept_; }

private:
    struct SceneKey {
        std::uint64_t changes = 0;
        const void* running = nullptr;
        const void* from = nullptr;
        const void* to = nullptr;
        const void* shown = nullptr;
        friend bool operator==(const SceneKey&, const SceneKey&) = default;
    };

    // Notes a change of the scenes on show since the last frame, and what it asks of the
    // pictures (onSceneChange).
    void noteSceneChange(const Engine& engine, Pictures pictures);
    void onSceneChange(const Engine& engine, Pictures pictures);
    // What the scenes on show hold, and what of it the frame draws now.
    struct ScenesOnShow {
        std::set<std::string> pictures;
        std::set<std::string> drawnNow;
        std::set<const Label*> labels;
    };
    // Puts the scenes on show: their pictures kept in the cache, the ones drawn now loaded
    // whatever it costs, the labels of scenes gone dropped.
    void show(ScenesOnShow scenes);
    void collect(const Node& node, std::set<std::string>& pictures, std::set<const Label*>& labels) const;
    std::set<std::string> picturesOf(const Scene* scene, std::set<const Label*>& labels) const;
    // Asks the cache for the pictures the engine says it shows soon, when the list has changed.
    void requestPicturesSoon(const Engine& engine);
    // Whether this frame keeps the last picture, a new scene still waiting for its pictures;
    // once it need wait no longer, puts that scene on show.
    bool keepLastPicture(Pictures pictures);
    // Builds the draw list of what the engine shows now, keeping the last one to compare.
    void buildList(const Engine& engine);

    const AssetFiles& assets_;
    PictureFiles pictureFiles_ = [](const std::string& picture) { return picture; };
    TextureCache textures_;
    LabelTextures labels_;
    BatchDrawer drawer_;
    TextureName white_;
    bool ready_ = false;

    DrawList list_;
    // The engine's fit when the list was prepared: where in a frame the window goes. Value
    // initialised, Fit::None.
    Fit fit_{};
    // The list prepared before the present one, and what changed between them.
    DrawList lastList_;
    ListChange changed_;
    float pixelsPerPoint_ = 1.0f;
    std::uint64_t signature_ = 0;
    SceneKey sceneKey_;
    bool sceneKeyKnown_ = false;

    // The pictures of the scenes on show when the list last drawn was built (kept while a new
    // scene waits for its own).
    std::set<std::string> drawnPictures_;
    // While the last picture stays on screen: the scenes to show once the pictures they draw
    // are loaded, and the frames waited so far.
    struct Wait {
        ScenesOnShow scenes;
        int frames = 0;
    };
    std::optional<Wait> waiting_;
    bool hiddenQuadsSkipped_ = true;
    // The engine's list of pictures to show soon last asked of the cache.
    std::uint64_t soonRevision_ = 0;
    int pictureWaitFrames_ = 0;
    std::size_t framesKept_ = 0;
    // Counts show() calls: a frame that puts scenes on show uploads nothing else.
    std::size_t scenesShown_ = 0;
};

}  // namespace engine::gl
