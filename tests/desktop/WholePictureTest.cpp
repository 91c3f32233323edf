// The game's 4:3 picture whole and undistorted in a window of any shape: the real SDL window
// (offscreen driver) and the GL renderer, black bars beside the picture or above and below it,
// and clicks mapped through the same area.

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/GlEntry.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

// A window shape and where the picture must show in it, worked out by hand: the largest
// 4:3 area the frame holds, in whole pixels, centred (the odd pixel to the right and the top).
struct Shape {
    const char* name;
    int width;
    int height;
    // The picture's first column and first row (rows top down), and its size, in frame pixels.
    int left;
    int top;
    int pictureWidth;
    int pictureHeight;

    bool barred() const { return pictureWidth < width || pictureHeight < height; }
    // Frame pixels to a design point, alike on both axes.
    double scale() const { return pictureWidth / 1024.0; }
    // The frame position (x right, y down) that shows a design point (y up).
    engine::Point pixelOf(engine::Point design) const {
        return {static_cast<float>(left + design.x * pictureWidth / 1024.0),
                static_cast<float>(top + (768.0 - design.y) * pictureHeight / 768.0)};
    }
    bool inPicture(int x, int y) const {
        return x >= left && x < left + pictureWidth && y >= top && y < top + pictureHeight;
    }
};
void PrintTo(const Shape& row, std::ostream* out) { *out << row.name; }

constexpr Shape kDesignSize{"DesignSize", 1024, 768, 0, 0, 1024, 768};
constexpr Shape kSmaller{"SmallerOfTheSameShape", 800, 600, 0, 0, 800, 600};
constexpr Shape kWide{"Wide", 1280, 720, 160, 0, 960, 720};
constexpr Shape kWider{"Wider", 900, 500, 116, 0, 667, 500};
constexpr Shape kTall{"Tall", 900, 1200, 0, 263, 900, 675};
constexpr Shape kTaller{"Taller", 600, 700, 0, 125, 600, 450};

const auto kEveryShape = testing::Values(kDesignSize, kSmaller, kWide, kWider, kTall, kTaller);
const auto kBarredShapes = testing::Values(kWide, kTall);

auto shapeName = [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); };

// Where case 1 hides an object, in design points.
engine::Point objectOfCaseOne(int object) {
    const app::DesignPoint at = scenes::search::objectPosition(1, object);
    return {at.x, at.y};
}

// The menu as a new player first sees it, with its pictures on screen.
void openMenu(DesktopGame& game) {
    game.advance(0.6);
    game.settle();
}

SDL_Event mouseEvent(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// A click of the left button at a window unit, each event handled in a frame of its own, as the
// host handles SDL's events; the window's units are its pixels here.
void click(DesktopGame& game, int x, int y) {
    game.host().handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, x, y));
    game.frames(1);
    game.host().handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, x, y));
    game.frames(1);
}

// The design point of each touch the search scene saw end, from its log lines.
std::vector<engine::Point> touchesLogged(DesktopGame& game) {
    std::vector<engine::Point> points;
    for (const auto& line : game.log().lines()) {
        int index = 0;
        float x = 0.0f, y = 0.0f;
        if (std::sscanf(line.text.c_str(), "pointObjectPos[%d] = Vec2(%f*SCALE_RATIO_X,%f*SCALE_RATIO_Y", &index, &x,
                        &y) == 3) {
            points.push_back({x, y});
        }
    }
    return points;
}

class WholePictureTest : public testing::TestWithParam<Shape> {
protected:
    WholePictureTest() : game(sized(GetParam().width, GetParam().height)) {}

    void SetUp() override {
        ASSERT_TRUE(game.booted());
        ASSERT_EQ(game.engine().frameSize(),
                  (engine::Size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}))
            << "the window was not granted the size the test asks for";
    }

    DesktopGame game;
};

TEST_P(WholePictureTest, TheGameStillSeesAWindowOfTheDesignSize) {
    const Shape& shape = GetParam();
    EXPECT_EQ(game.engine().windowSize(), (engine::Size{1024.0f, 768.0f}));
    const engine::Rect area = game.engine().pictureArea();
    EXPECT_EQ(area.origin, (engine::Point{static_cast<float>(shape.left),
                                          static_cast<float>(shape.height - shape.top - shape.pictureHeight)}));
    EXPECT_EQ(area.size,
              (engine::Size{static_cast<float>(shape.pictureWidth), static_cast<float>(shape.pictureHeight)}));
}

TEST_P(WholePictureTest, TheSplashShowsWholeAndUndistortedInThePictureArea) {
    const Shape& shape = GetParam();
    const Image shown = game.picture();
    ASSERT_EQ(shown.width, shape.width);
    ASSERT_EQ(shown.height, shape.height);
    const Image splash = assetPicture("SplashScreen.png");
    ASSERT_GT(splash.width, 0);
    // Corners and edges of the picture included: a cut, a shift or a stretch shows there first.
    const double fractions[] = {0.01, 0.25, 0.5, 0.75, 0.99};
    int compared = 0;
    for (double fx : fractions) {
        for (double fy : fractions) {
            const int wx = shape.left + static_cast<int>(fx * shape.pictureWidth);
            const int wy = shape.top + static_cast<int>(fy * shape.pictureHeight);
            const int px = static_cast<int>(fx * splash.width), py = static_cast<int>(fy * splash.height);
            // Where the picture changes fast, scaling moves its edges by a pixel: only flat spots count.
            const Rgb8 expected = splash.at(px, py);
            bool flat = true;
            for (int dy = -3; dy <= 3 && flat; ++dy) {
                for (int dx = -3; dx <= 3 && flat; ++dx) {
                    const int x = std::clamp(px + dx, 0, splash.width - 1),
                              y = std::clamp(py + dy, 0, splash.height - 1);
                    flat = splash.at(x, y).distance(expected) <= 6;
                }
            }
            if (!flat) {
                continue;
            }
            ++compared;
            EXPECT_LE(shown.at(wx, wy).distance(expected), 8)
                << "at " << fx << "," << fy << ": window " << shown.at(wx, wy) << ", picture " << expected;
        }
    }
    EXPECT_GE(compared, 12) << "too few flat spots to judge the fit";
}

TEST_P(WholePictureTest, TheBarsAreBlackAndThePictureReachesThemOnEverySide) {
    const Shape& shape = GetParam();
    openMenu(game);
    const Image shown = game.picture();
    // Every pixel outside the picture, on a grid fine enough to find any bar and its corners.
    int barPixels = 0;
    for (int y = 0; y < shown.height; y += 3) {
        for (int x = 0; x < shown.width; x += 3) {
            if (!shape.inPicture(x, y)) {
                ++barPixels;
                ASSERT_EQ(shown.at(x, y).distance({0, 0, 0}), 0) << "bar pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(barPixels > 0, shape.barred());
    // Right at each edge of the picture, inside it: the menu's room, not black; one pixel further
    // out, on a bar (where there is one), black.
    const int right = shape.left + shape.pictureWidth - 1, bottom = shape.top + shape.pictureHeight - 1;
    struct Edge {
        const char* name;
        int x0, y0, x1, y1;  // the pixels of the picture's outermost line on that side
        int dx, dy;          // outwards
    };
    const Edge edges[] = {{"left", shape.left, shape.top, shape.left + 1, bottom + 1, -1, 0},
                          {"right", right, shape.top, right + 1, bottom + 1, 1, 0},
                          {"top", shape.left, shape.top, right + 1, shape.top + 1, 0, -1},
                          {"bottom", shape.left, bottom, right + 1, bottom + 1, 0, 1}};
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        EXPECT_GT(shown.meanLuminance(edge.x0, edge.y0, edge.x1, edge.y1), 20.0) << "the picture reaches its edge";
        const int ox0 = edge.x0 + edge.dx, oy0 = edge.y0 + edge.dy;
        if (ox0 >= 0 && oy0 >= 0 && ox0 < shown.width && oy0 < shown.height) {
            EXPECT_EQ(shown.meanLuminance(ox0, oy0, edge.x1 + edge.dx, edge.y1 + edge.dy), 0.0) << "and stops there";
        }
    }
}

// How far a run of pixels that differ between two pictures reaches, along a row or a column
// through `centre`: first and last pixel differing by more than `threshold`, within `reach`.
int extent(const Image& with, const Image& without, int cx, int cy, int dx, int dy, int reach, int threshold) {
    std::optional<int> first, last;
    for (int t = -reach; t <= reach; ++t) {
        const int x = cx + t * dx, y = cy + t * dy;
        if (x < 0 || y < 0 || x >= with.width || y >= with.height) {
            continue;
        }
        if (with.at(x, y).distance(without.at(x, y)) > threshold) {
            first = first.value_or(t);
            last = t;
        }
    }
    return first ? *last - *first + 1 : 0;
}

// The same measure on the button's own picture laid over a plain wall of the colour behind it:
// how far it reaches across its middle row and down its middle column.
void pictureExtents(const Image& picture, Rgb8 wall, int threshold, int& across, int& down) {
    auto differs = [&](int x, int y) {
        const double a = picture.alphaAt(x, y) / 255.0;
        const Rgb8 own = picture.at(x, y);
        const Rgb8 over{static_cast<int>(own.r * a + wall.r * (1.0 - a)),
                        static_cast<int>(own.g * a + wall.g * (1.0 - a)),
                        static_cast<int>(own.b * a + wall.b * (1.0 - a))};
        return over.distance(wall) > threshold;
    };
    auto reach = [](int count, const auto& at) {
        std::optional<int> first, last;
        for (int i = 0; i < count; ++i) {
            if (at(i)) {
                first = first.value_or(i);
                last = i;
            }
        }
        return first ? *last - *first + 1 : 0;
    };
    across = reach(picture.width, [&](int i) { return differs(i, picture.height / 2); });
    down = reach(picture.height, [&](int i) { return differs(picture.width / 2, i); });
}

TEST_P(WholePictureTest, TheRoundSoundButtonStaysRound) {
    const Shape& shape = GetParam();
    openMenu(game);
    auto* menu = game.layer<scenes::MainScreen>();
    ASSERT_NE(menu, nullptr);
    engine::Sprite& button = *menu->soundButton;
    const Image with = game.picture();
    button.setVisible(false);
    const Image without = game.picture();
    button.setVisible(true);

    const engine::Point centre = shape.pixelOf(button.position());
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    const int reach = static_cast<int>(button.contentSize().width * shape.scale());
    // Above what the soft shadow alone changes (black at a third over the wall, reaching a
    // pixel further down than the face): the face and its rim, round in the picture.
    const int threshold = 48;
    const int across = extent(with, without, cx, cy, 1, 0, reach, threshold);
    const int down = extent(with, without, cx, cy, 0, 1, reach, threshold);
    EXPECT_LE(std::abs(across - down), 1) << across << " pixels across, " << down << " down";
    // And at the picture's scale on each axis: neither squeezed nor blown up, even alike.
    int ownAcross = 0, ownDown = 0;
    pictureExtents(assetPicture(button.picture()), without.at(cx, cy), threshold, ownAcross, ownDown);
    ASSERT_LE(std::abs(ownAcross - ownDown), 1) << "the picture itself is round";
    ASSERT_GT(ownAcross, 60) << "the measure finds the face";
    EXPECT_NEAR(across, ownAcross * shape.scale(), 2.0) << "own " << ownAcross;
    EXPECT_NEAR(down, ownDown * shape.scale(), 2.0) << "own " << ownDown;
}

TEST_P(WholePictureTest, AClickOnAHiddenObjectAtItsScaledPlaceFindsIt) {
    const Shape& shape = GetParam();
    openCaseOne(game);
    auto* search = game.layer<scenes::PlayArea>();
    ASSERT_NE(search, nullptr) << "the search scene of case 1 does not run";
    // Object 10 sits at the picture's left edge, object 8 near its bottom right corner.
    for (const int object : {1, 10, 8}) {
        SCOPED_TRACE(object);
        const engine::Point design = objectOfCaseOne(object);
        const engine::Point at = shape.pixelOf(design);
        const std::size_t before = touchesLogged(game).size();
        click(game, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(search->isObjectFound[object]);
        const std::vector<engine::Point> logged = touchesLogged(game);
        ASSERT_EQ(logged.size(), before + 1);
        // A pixel is at most 1 / scale points; the click is at the middle of the one under it.
        const double tolerance = 0.5 / shape.scale() + 0.01;
        EXPECT_NEAR(logged.back().x, design.x, tolerance);
        EXPECT_NEAR(logged.back().y, design.y, tolerance);
        game.advance(0.8);  // the find lock
    }
    EXPECT_EQ(search->foundCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, WholePictureTest, kEveryShape, shapeName);

using BarTest = WholePictureTest;

TEST_P(BarTest, AClickOnABarBesideAnyObjectReachesNothing) {
    const Shape& shape = GetParam();
    ASSERT_TRUE(shape.barred());
    openCaseOne(game);
    auto* search = game.layer<scenes::PlayArea>();
    ASSERT_NE(search, nullptr);
    const std::size_t before = touchesLogged(game).size();
    int clicks = 0;
    for (int object = 1; object <= 10; ++object) {
        const engine::Point at = shape.pixelOf(objectOfCaseOne(object));
        // Two pixels off the picture, level with the object, on each bar there is.
        std::vector<std::pair<int, int>> spots;
        if (shape.pictureWidth < shape.width) {
            spots.push_back({shape.left - 2, static_cast<int>(at.y)});
            spots.push_back({shape.left + shape.pictureWidth + 1, static_cast<int>(at.y)});
        }
        if (shape.pictureHeight < shape.height) {
            spots.push_back({static_cast<int>(at.x), shape.top - 2});
            spots.push_back({static_cast<int>(at.x), shape.top + shape.pictureHeight + 1});
        }
        for (const auto& [x, y] : spots) {
            click(game, x, y);
            ++clicks;
        }
    }
    ASSERT_EQ(clicks, 20) << "two bars, both sides of each of the ten objects";
    EXPECT_EQ(touchesLogged(game).size(), before) << "no touch reached the scene";
    EXPECT_EQ(search->foundCount, 0);
    EXPECT_EQ(search->hintsLeft, 3);
    // The scene still listens: the same kind of click in the picture does reach it.
    const engine::Point one = shape.pixelOf(objectOfCaseOne(1));
    click(game, static_cast<int>(one.x), static_cast<int>(one.y));
    EXPECT_EQ(touchesLogged(game).size(), before + 1);
    EXPECT_EQ(search->foundCount, 1);
}

TEST_P(BarTest, ADragFromThePictureOntoABarStillEnds) {
    const Shape& shape = GetParam();
    openCaseOne(game);
    auto* search = game.layer<scenes::PlayArea>();
    ASSERT_NE(search, nullptr);
    const engine::Point from = shape.pixelOf(objectOfCaseOne(1));
    // Off the picture's nearest side to a bar: left for a wide frame, below for a tall one.
    const bool wide = shape.pictureWidth < shape.width;
    const int toX = wide ? shape.left / 2 : static_cast<int>(from.x);
    const int toY = wide ? static_cast<int>(from.y) : shape.top + shape.pictureHeight + shape.top / 2;
    const std::size_t before = touchesLogged(game).size();
    game.host().handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, static_cast<int>(from.x), static_cast<int>(from.y)));
    game.frames(1);
    game.host().handleEvent(mouseEvent(SDL_MOUSEMOTION, toX, toY));
    game.frames(1);
    game.host().handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, toX, toY));
    game.frames(1);
    const std::vector<engine::Point> logged = touchesLogged(game);
    ASSERT_EQ(logged.size(), before + 1) << "the touch ended";
    const engine::Point end = logged.back();
    EXPECT_TRUE(end.x < 0.0f || end.x > 1024.0f || end.y < 0.0f || end.y > 768.0f)
        << "it ended off the window, at " << end.x << "," << end.y;
    EXPECT_FALSE(search->isObjectFound[1]) << "only where a touch ends counts";
}

INSTANTIATE_TEST_SUITE_P(Windows, BarTest, kBarredShapes, shapeName);

// The size of the surface GL draws into, as EGL has it: what the window was really granted.
engine::Size surfaceSize() {
    const auto currentDisplay = engine::sdl::eglEntry<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
    const auto currentSurface = engine::sdl::eglEntry<PFNEGLGETCURRENTSURFACEPROC>("eglGetCurrentSurface");
    const auto querySurface = engine::sdl::eglEntry<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
    if (currentDisplay == nullptr || currentSurface == nullptr || querySurface == nullptr) {
        ADD_FAILURE() << "no EGL";
        return {};
    }
    EGLint width = 0, height = 0;
    querySurface(currentDisplay(), currentSurface(EGL_DRAW), EGL_WIDTH, &width);
    querySurface(currentDisplay(), currentSurface(EGL_DRAW), EGL_HEIGHT, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

struct WindowRequest {
    const char* name;
    Shape opened;
    // Asked for after opening: a size, or fullscreen when none.
    std::optional<engine::Size> size;
};
void PrintTo(const WindowRequest& row, std::ostream* out) { *out << row.name; }

class WindowRequestTest : public testing::TestWithParam<WindowRequest> {};

// The offscreen driver's surface is a pixel buffer made at the window's first size; SDL reports
// whatever size the window is told next, which the buffer does not follow. The game must keep
// to the surface it has, its picture whole in it, whatever is asked.
TEST_P(WindowRequestTest, TheFrameIsTheSurfaceGrantedAndThePictureStaysWholeInIt) {
    const Shape& shape = GetParam().opened;
    DesktopGame game(sized(shape.width, shape.height));
    ASSERT_TRUE(game.booted());
    if (GetParam().size) {
        game.host().resize(static_cast<int>(GetParam().size->width), static_cast<int>(GetParam().size->height));
    } else {
        game.host().toggleFullscreen();
        ASSERT_TRUE(game.host().window().fullscreen());
    }
    game.frames(1);
    const engine::Size granted = surfaceSize();
    EXPECT_EQ(game.engine().frameSize(), granted);
    EXPECT_EQ(game.host().window().drawableSize(), granted);
    EXPECT_EQ(granted, (engine::Size{static_cast<float>(shape.width), static_cast<float>(shape.height)}));

    const Image shown = game.picture();
    ASSERT_EQ(shown.width, shape.width);
    ASSERT_EQ(shown.height, shape.height);
    const Image splash = assetPicture("SplashScreen.png");
    // The splash's middle and near its corners, where the picture area puts them.
    const std::pair<double, double> spots[] = {{0.5, 0.5}, {0.02, 0.02}, {0.98, 0.98}};
    for (const auto& [fx, fy] : spots) {
        const int x = shape.left + static_cast<int>(fx * shape.pictureWidth);
        const int y = shape.top + static_cast<int>(fy * shape.pictureHeight);
        const Rgb8 expected = splash.at(static_cast<int>(fx * splash.width), static_cast<int>(fy * splash.height));
        EXPECT_LE(shown.at(x, y).distance(expected), 12) << fx << "," << fy << ": " << shown.at(x, y);
    }
    if (shape.barred()) {
        EXPECT_EQ(shown.at(0, 0).distance({0, 0, 0}), 0);
        EXPECT_EQ(shown.at(shape.width - 1, shape.height - 1).distance({0, 0, 0}), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, WindowRequestTest,
    testing::Values(WindowRequest{"LargerThanTheSurface", kDesignSize, engine::Size{1280.0f, 720.0f}},
                    WindowRequest{"SmallerThanTheSurface", kWide, engine::Size{640.0f, 480.0f}},
                    WindowRequest{"BeyondAnyScreen", kDesignSize, engine::Size{100000.0f, 100000.0f}},
                    WindowRequest{"FullscreenOnAScreenOfAnotherShape", kWide, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
