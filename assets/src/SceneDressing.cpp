#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/src/Canvas.h"
#include "assets/src/Paint.h"
#include "assets/src/SceneParts.h"
#include "assets/src/ThingArt.h"
#include "scenes/search/SearchLayout.h"

namespace assetgen::scene {

namespace {

// The things of a place may be under the score panel's picture; nothing is laid down whose
// whole picture would be (picture rows above this are covered).
constexpr double kPanelCover = kHeight - kScorePanelLowestEdge;
// How much a loose thing takes on the colour under it.
constexpr double kClutterTone = 0.22;
// At least this many loose things besides the hidden ones.
constexpr int kLeastLooseThings = 72;
// Around each hidden thing, in a square of kAround, at least kLeastDetail of the pixels step
// in lightness by kDetailStep or more from the next: a busy spot, not a bare wall. Stricter than
// what the tests ask of the finished picture (steps of 8, 6 %), so the spots keep a margin.
constexpr int kAround = 150;
constexpr double kDetailStep = 10.0;
constexpr double kLeastDetail = 0.09;

struct Box {
    double x0;
    double y0;
    double x1;
    double y1;
    double cx() const { return (x0 + x1) / 2.0; }
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// The place whose things a place would hold too: the museum an antique shop's, the train
// carriage a hotel lobby's luggage and hats.
PlaceKind kindredOf(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Office: return PlaceKind::Library;
        case PlaceKind::Kitchen: return PlaceKind::Bakery;
        case PlaceKind::Library: return PlaceKind::Office;
        case PlaceKind::Garage: return PlaceKind::Warehouse;
        case PlaceKind::Alley: return PlaceKind::Warehouse;
        case PlaceKind::Museum: return PlaceKind::AntiqueShop;
        case PlaceKind::Train: return PlaceKind::HotelLobby;
        case PlaceKind::HotelLobby: return PlaceKind::Train;
        case PlaceKind::JazzClub: return PlaceKind::Backstage;
        case PlaceKind::Attic: return PlaceKind::AntiqueShop;
        case PlaceKind::Greenhouse: return PlaceKind::Kitchen;
        case PlaceKind::Warehouse: return PlaceKind::Garage;
        case PlaceKind::AntiqueShop: return PlaceKind::Attic;
        case PlaceKind::Backstage: return PlaceKind::TailorShop;
        case PlaceKind::Bakery: return PlaceKind::Kitchen;
        case PlaceKind::TailorShop: return PlaceKind::Backstage;
        case PlaceKind::Studio: return PlaceKind::Attic;
        case PlaceKind::Laboratory: return PlaceKind::Studio;
        case PlaceKind::WineCellar: return PlaceKind::Kitchen;
        case PlaceKind::PrintRoom: return PlaceKind::Office;
        case PlaceKind::Ballroom: return PlaceKind::HotelLobby;
    }
    return kind;
}

// The things a scene's clutter is made of: its place's own (the targets it does not hide
// among them), and what any room holds together with the clutter of the place most like it;
// each drawing handed out once, but for rows of a kind. None is one of the case's hidden things.
class ClutterPool {
public:
    ClutterPool(const HidingPlan& plan, const Place& place, const CaseThings& hidden) {
        const auto isHidden = [&hidden](const Thing& thing) {
            return std::any_of(hidden.begin(), hidden.end(),
                               [&thing](const HiddenThing& h) { return h.thing->drawing == thing.drawing; });
        };
        for (const Thing& thing : plan.catalogue().of(place.kind)) {
            if (!isHidden(thing)) {
                own_.push_back(&thing);
            }
        }
        for (const Thing& thing : plan.catalogue().common()) {
            if (!isHidden(thing)) {
                common_.push_back(&thing);
            }
        }
        for (const Thing& thing : plan.catalogue().of(kindredOf(place.kind))) {
            if (!thing.target && !isHidden(thing)) {
                common_.push_back(&thing);
            }
        }
    }

    // A thing for a spot that wants about `size` points, resting in one of the given ways;
    // its own place's things first. Each drawing is handed out once, but a row's, which may
    // line two shelves. Nothing once every fitting thing is out.
    const Thing* take(Prng& prng, double size, std::initializer_list<Rest> rests) {
        const auto fits = [&](const Thing* thing, double spread) {
            return std::find(rests.begin(), rests.end(), thing->rest) != rests.end() && thing->size >= size / spread &&
                   thing->size <= size * spread && timesTaken(*thing) < (thing->rest == Rest::Row ? 2 : 1);
        };
        for (const double spread : {1.5, 2.2, 4.0}) {
            std::vector<const Thing*> choice;
            const bool ownFirst = prng.uniform(0.0, 1.0) < 0.7;
            for (const std::vector<const Thing*>* list : {ownFirst ? &own_ : &common_, ownFirst ? &common_ : &own_}) {
                for (const Thing* thing : *list) {
                    if (fits(thing, spread)) {
                        choice.push_back(thing);
                    }
                }
                if (!choice.empty()) {
                    break;
                }
            }
            if (!choice.empty()) {
                const Thing* thing =
                    choice[static_cast<std::size_t>(prng.between(0, static_cast<int>(choice.size()) - 1))];
                taken_.push_back(thing->drawing);
                return thing;
            }
        }
        return nullptr;
    }

private:
    int timesTaken(const Thing& thing) const {
        return static_cast<int>(std::count(taken_.begin(), taken_.end(), thing.drawing));
    }

    std::vector<const Thing*> own_;
    std::vector<const Thing*> common_;
    std::vector<std::string> taken_;  // the drawings handed out, once for each time
};

struct Dresser {
    Stage& s;
    const HidingPlan& plan;
    SceneDressing& dressing;
    ClutterPool pool;
    std::vector<Box> hiddenBoxes;

    double turnOf(Rest rest) {
        switch (rest) {
            case Rest::Lie: return s.u(-0.7, 0.7);
            case Rest::Hang: return s.u(-0.08, 0.08);
            case Rest::Stand:
            case Rest::Row: return s.u(-0.04, 0.04);
        }
        return 0.0;
    }

    // The picture box of a thing laid with its bottom on `bottom`, centred on cx.
    Box boxOf(const Thing& thing, double size, double angle, double cx, double bottom) const {
        const PictureSize picture = pictureSizeOf(plan.raster(thing), size, angle);
        return {cx - picture.width / 2.0, bottom - picture.height, cx + picture.width / 2.0, bottom};
    }

    // Paints the thing centred on the estimate's middle with its bottom on the estimate's bottom
    // (its top on the estimate's top when it hangs), toned by what is under it, with its
    // shadow, and records it. The estimate is boxOf's; the drawn picture may be a little smaller.
    void lay(const Thing& thing, double size, double angle, const Box& estimate, bool hanging = false) {
        if (estimate.y1 < kPanelCover || estimate.x1 < 0.0 || estimate.x0 > kWidth) {
            return;
        }
        ThingLook look;
        look.size = size;
        look.angle = angle;
        look.light = s.place.light;
        look.tone = withAlpha(s.readings.colour([&] {
            return s.canvas.meanColour(static_cast<int>(estimate.x0), static_cast<int>(estimate.y0),
                                       static_cast<int>(estimate.width()), static_cast<int>(estimate.height()));
        }),
                              1.0);
        look.toneShare = kClutterTone;
        lampDirection(s.place, estimate.cx(), (estimate.y0 + estimate.y1) / 2.0, look.lampX, look.lampY);
        const std::unique_ptr<Canvas> picture = drawThing(plan.raster(thing), look, s.canvas.scale());
        const double width = picture->width();
        const double height = picture->height();
        // The picture's last row or two are its outline's soft edge: sunk by them onto its rest.
        const Box box =
            hanging ? Box{estimate.cx() - width / 2.0, estimate.y0, estimate.cx() + width / 2.0, estimate.y0 + height}
                    : Box{estimate.cx() - width / 2.0, estimate.y1 - height + 1.5, estimate.cx() + width / 2.0,
                          estimate.y1 + 1.5};
        if (!hanging) {
            contactShadow(s, box.cx() + 2.0, box.y1 - 2.0, box.width() * 0.5, std::max(3.0, box.height() * 0.1), 0.4);
        }
        paintPicture(s.cr, *picture, box.cx(), (box.y0 + box.y1) / 2.0);
        dressing.things.push_back({&thing, box.x0, box.y0, box.x1, box.y1});
    }

    double sizeFor(const Thing& thing, double near) {
        return std::clamp(thing.size * s.u(0.9, 1.05), std::max(kLeastThingSize, near * 0.6),
                          std::min(kGreatestThingSize, near * 1.35));
    }

    // Fills the line at `bottom` from `from` towards `to` (either way) with things about `near`
    // points large, side by side; a row thing comes in a row of its like.
    void stockLine(double from, double to, double bottom, double near, double spacing, int most = 12,
                   bool rows = true) {
        const double direction = to >= from ? 1.0 : -1.0;
        double cursor = from;
        int laid = 0;
        while (laid < most && (to - cursor) * direction > 14.0) {
            const Thing* thing =
                rows ? pool.take(s.prng, near * s.u(0.8, 1.2), {Rest::Stand, Rest::Lie, Rest::Row, Rest::Hang})
                     : pool.take(s.prng, near * s.u(0.8, 1.2), {Rest::Stand, Rest::Lie, Rest::Hang});
            if (thing == nullptr) {
                return;
            }
            const int copies = thing->rest == Rest::Row ? s.prng.between(3, 5) : 1;
            const double size = sizeFor(*thing, near);
            for (int copy = 0; copy < copies; ++copy) {
                const double angle = copies > 1 ? s.u(-0.03, 0.03) : turnOf(thing->rest);
                Box box = boxOf(*thing, size, angle, 0.0, bottom);
                const double width = box.width();
                if ((to - cursor) * direction < width * 0.6) {
                    return;
                }
                const double cx = cursor + direction * width / 2.0;
                box = boxOf(*thing, size, angle, cx, bottom);
                lay(*thing, size, angle, box);
                cursor += direction * (width + (copies > 1 ? s.u(-2.0, 1.0) : s.u(-4.0, spacing)));
                ++laid;
            }
        }
    }

    // A plank on two brackets along the wall, its top at y.
    void wallShelf(double x0, double x1, double y) {
        x0 = std::max(x0, 0.0);
        x1 = std::min(x1, kWidth);
        dropShadowRect(s, x0, y, x1 - x0, 12.0);
        for (const double bx : {x0 + 18.0, x1 - 30.0}) {
            closedPath(s.cr, {{bx, y + 10.0}, {bx + 12.0, y + 10.0}, {bx + 12.0, y + 34.0}});
            solid(s, shade(s.place.wood, -0.2), 2.0);
        }
        rect(s, x0, y, x1 - x0, 11.0, shade(s.place.wood, 0.08), 2.0);
        s.surfaces.push_back({x0 + 6.0, x1 - 6.0, y});
    }

    // A peg rail along the wall with its pegs; things hang from it.
    void pegRail(double x0, double x1, double y, double pegAt) {
        x0 = std::max(x0, 0.0);
        x1 = std::min(x1, kWidth);
        dropShadowRect(s, x0, y - 6.0, x1 - x0, 12.0);
        rect(s, x0, y - 6.0, x1 - x0, 12.0, shade(s.place.wood, -0.05), 2.0);
        for (double px = pegAt - 60.0 * std::floor((pegAt - x0) / 60.0); px < x1 - 6.0; px += 60.0) {
            cairo_new_sub_path(s.cr);
            cairo_arc(s.cr, px, y + 2.0, 3.5, 0.0, 2.0 * kPi);
            solid(s, colours::kGold, 1.5);
        }
    }

    // Things hung from the rail beside the hidden one, sized like it; how many it hung.
    int hangBeside(double railY, const Box& hidden, double x0, double x1) {
        int hung = 0;
        for (const double direction : {-1.0, 1.0}) {
            double peg = hidden.cx() + direction * 60.0;
            for (int n = 0; n < 3 && peg > x0 + 10.0 && peg < x1 - 10.0; ++n, peg += direction * 60.0) {
                const Thing* thing = pool.take(s.prng, hidden.height(), {Rest::Hang});
                if (thing == nullptr) {
                    return hung;
                }
                ++hung;
                const double size = std::min(sizeFor(*thing, hidden.height()), 56.0);
                const double angle = turnOf(Rest::Hang);
                Box box = boxOf(*thing, size, angle, peg, 0.0);
                const double height = box.height();
                box.y0 = railY + 1.0;
                box.y1 = railY + 1.0 + height;
                lay(*thing, size, angle, box, true);
            }
        }
        return hung;
    }

    // A pile of books or a box standing on `surfaceY`, its top at `top`.
    void riser(double cx, double width, double top, double surfaceY) {
        const double height = surfaceY - top;
        if (height > 36.0 || s.u(0.0, 1.0) < 0.35) {
            if (height > 36.0) {
                crate(s, cx - width / 2.0, top, width, height);
                return;
            }
            rect(s, cx - width / 2.0, top, width, height, shade(s.place.wood, s.u(-0.1, 0.2)), 2.0);
            cairo_move_to(s.cr, cx - width / 2.0 + 5.0, top + height * 0.35);
            cairo_line_to(s.cr, cx + width / 2.0 - 5.0, top + height * 0.35);
            inkStroke(s, 1.5, 0.5);
            return;
        }
        for (double y = surfaceY; y > top + 0.5;) {
            const double thickness = std::min(y - top, s.u(7.0, 12.0));
            const double shift = s.u(-5.0, 5.0);
            rect(s, cx - width / 2.0 + shift, y - thickness, width, thickness,
                 s.vary(mix(s.place.accent, s.place.accent2, s.u(0.0, 1.0)), 0.08), 1.5);
            y -= thickness;
        }
    }

    // What holds hidden object i, and its neighbours on it; the height the things around it rest
    // on, or nothing for a thing hung from a rail with nothing under it.
    std::optional<double> holdHidden(const HiddenThing& hidden, const Box& box) {
        const double near = std::max(box.width(), box.height());
        const bool onTheFloor = box.y1 > kFloorLine;
        if (onTheFloor) {
            // Just below the wall, a thing stands in front of the room's furniture: on a box or a
            // pile of its own on the floor, not in the air before a cupboard's face.
            double ground = box.y1;
            if (box.y1 < kFloorLine + 120.0) {
                ground = std::min(box.y1 + s.u(38.0, 64.0), kHeight - 6.0);
                contactShadow(s, box.cx() + 3.0, ground - 2.0, std::max(box.width() * 0.7, 30.0), 7.0, 0.5);
                riser(box.cx(), std::max(box.width() * 1.1, 40.0), box.y1, ground);
            } else {
                contactShadow(s, box.cx() + 3.0, box.y1 - 3.0, box.width() * 0.55, std::max(4.0, box.height() * 0.12),
                              0.45);
            }
            heap(box.cx(), ground, near, 5, &box);
            return ground;
        }
        // A surface just under the spot holds it, raised on a pile if need be (a thing that would
        // hang lies on it as well); with none, a thing that hangs gets a peg rail, any other a
        // shelf put up for it.
        // A copy: putting up a riser adds surfaces.
        std::optional<Surface> under;
        for (const Surface& surface : s.surfaces) {
            if (surface.x0 <= box.cx() - 8.0 && surface.x1 >= box.cx() + 8.0 && surface.y >= box.y1 - 4.0 &&
                surface.y <= box.y1 + 60.0 && (!under || surface.y < under->y)) {
                under = surface;
            }
        }
        if (hidden.thing->rest == Rest::Hang && !under) {
            const double railY = box.y0 - 3.0;
            const double x0 = box.cx() - s.u(110.0, 190.0);
            const double x1 = box.cx() + s.u(110.0, 190.0);
            pegRail(x0, x1, railY, box.cx());
            // With little left to hang, a shelf under the rail holds more of the place's things.
            if (hangBeside(railY, box, x0, x1) < 2 && box.y1 + 8.0 < kFloorLine) {
                wallShelf(x0, x1, box.y1 + 8.0);
                stockLine(box.cx() - box.width() * 0.3, x0, box.y1 + 8.0, near, 3.0);
                stockLine(box.cx() + box.width() * 0.3, x1, box.y1 + 8.0, near, 3.0);
                return box.y1 + 8.0;
            }
            return std::nullopt;
        }
        double x0 = 0.0;
        double x1 = 0.0;
        if (under) {
            x0 = under->x0;
            x1 = under->x1;
            if (under->y > box.y1 + 3.0) {
                riser(box.cx(), std::max(box.width() * 0.9, 30.0), box.y1, under->y);
            }
            // Its neighbours stand on the surface itself, on either side of the riser.
            stockLine(box.x0 + box.width() * 0.2, x0, under->y, near, 4.0);
            stockLine(box.x1 - box.width() * 0.2, x1, under->y, near, 4.0);
            return under->y;
        }
        x0 = box.cx() - box.width() / 2.0 - s.u(90.0, 170.0);
        x1 = box.cx() + box.width() / 2.0 + s.u(90.0, 170.0);
        wallShelf(x0, x1, box.y1);
        stockLine(box.x0 + box.width() * 0.25, std::max(0.0, x0), box.y1, near, 3.0);
        stockLine(box.x1 - box.width() * 0.25, std::min(kWidth, x1), box.y1, near, 3.0);
        return box.y1;
    }

    // The share of the square of kAround around (cx, cy), below what the score panel covers,
    // where the lightness steps by kDetailStep or more to the next pixel right or down: how busy
    // the spot will look once the room's light has fallen on it (which softens the corners).
    // Read at density 1 (the steps are between its pixels) and replayed at any other.
    double detailAround(double cx, double cy) {
        return s.readings.number([&] { return detailRead(cx, cy); });
    }
    double detailRead(double cx, double cy) {
        const int x0 = std::max(0, static_cast<int>(cx) - kAround / 2);
        const int x1 = std::min(static_cast<int>(kWidth) - 1, static_cast<int>(cx) + kAround / 2);
        const int y0 = std::max(static_cast<int>(std::ceil(kPanelCover)), static_cast<int>(cy) - kAround / 2);
        const int y1 = std::min(static_cast<int>(kHeight) - 1, static_cast<int>(cy) + kAround / 2);
        if (x1 <= x0 || y1 <= y0) {
            return 0.0;
        }
        Canvas lit(x1 - x0 + 1, y1 - y0 + 1);
        cairo_surface_flush(s.canvas.surface());
        cairo_set_source_surface(lit.cr(), s.canvas.surface(), -x0, -y0);
        cairo_paint(lit.cr());
        cairo_save(lit.cr());
        cairo_translate(lit.cr(), -x0, -y0);
        fallOfLight(lit.cr(), s.place);
        cairo_restore(lit.cr());
        const std::uint32_t* words = lit.pixels();
        const int stride = lit.stridePixels();
        const auto lightnessAt = [&](int x, int y) {
            const std::uint32_t word = words[static_cast<std::ptrdiff_t>(y) * stride + x];
            return lightness({((word >> 16) & 0xFFu) / 255.0, ((word >> 8) & 0xFFu) / 255.0, (word & 0xFFu) / 255.0});
        };
        int steps = 0;
        int all = 0;
        for (int y = 0; y < lit.height() - 1; ++y) {
            for (int x = 0; x < lit.width() - 1; ++x) {
                const double here = lightnessAt(x, y);
                steps += std::abs(here - lightnessAt(x + 1, y)) >= kDetailStep ||
                                 std::abs(here - lightnessAt(x, y + 1)) >= kDetailStep
                             ? 1
                             : 0;
                ++all;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(steps) / all;
    }

    // More of the place's things around a hidden one whose spot still looks bare: behind it on
    // what holds it, peeking out at its sides, and a few further along; a thing hung on a rail
    // with nothing under it gets a shelf under it first.
    void thicken(const Box& box, std::optional<double> line) {
        const double near = std::max(box.width(), box.height());
        const auto bare = [&] { return detailAround(box.cx(), (box.y0 + box.y1) / 2.0) < kLeastDetail; };
        if (!bare()) {
            return;
        }
        if (!line) {
            if (box.y1 + 8.0 >= kFloorLine) {
                return;
            }
            wallShelf(box.cx() - s.u(80.0, 120.0), box.cx() + s.u(80.0, 120.0), box.y1 + 8.0);
            line = box.y1 + 8.0;
        }
        for (int round = 0; round < 6 && bare(); ++round) {
            const double side = round % 2 == 0 ? -1.0 : 1.0;
            const double wanted = near * s.u(0.9, 1.3);
            const Thing* thing = pool.take(s.prng, wanted, {Rest::Stand, Rest::Lie, Rest::Hang});
            if (thing == nullptr) {
                thing = pool.take(s.prng, wanted, {Rest::Row});  // one of a row, on its own
            }
            if (thing == nullptr) {
                return;
            }
            const double size = sizeFor(*thing, near);
            const double angle = thing->rest == Rest::Lie ? s.u(-0.3, 0.3) : s.u(-0.04, 0.04);
            const double x = std::clamp(box.cx() + side * box.width() * s.u(0.35, 0.75), 10.0, kWidth - 10.0);
            lay(*thing, size, angle, boxOf(*thing, size, angle, x, *line));
            const double outer = box.cx() + side * (box.width() * 0.5 + s.u(40.0, 70.0));
            stockLine(outer, side < 0.0 ? 0.0 : kWidth, *line, near * 0.8, 2.0, 3, false);
        }
    }

    // A heap of things on the floor around (cx, bottom), about `near` points large, spreading
    // out from its middle (or from the sides of what it is kept clear of); the nearer ones, lower
    // on the picture, are laid last, over the farther.
    void heap(double cx, double bottom, double near, int count, const Box* keepClear) {
        struct Laid {
            const Thing* thing;
            double size;
            double angle;
            double x;
            double y;
        };
        std::vector<Laid> pile;
        for (int n = 0; n < count; ++n) {
            const Thing* thing = pool.take(s.prng, near * s.u(0.8, 1.2), {Rest::Lie, Rest::Stand, Rest::Hang});
            if (thing == nullptr) {
                break;
            }
            const double size = sizeFor(*thing, near);
            const double side = n % 2 == 0 ? -1.0 : 1.0;
            const double reach = (keepClear ? keepClear->width() * 0.45 : 0.0) + size * s.u(0.2, 0.5) * (1 + n / 2);
            pile.push_back({thing, size, turnOf(thing->rest), cx + side * reach,
                            std::min(bottom + s.u(-14.0, 12.0), kHeight - 4.0)});
        }
        std::stable_sort(pile.begin(), pile.end(), [](const Laid& a, const Laid& b) { return a.y < b.y; });
        for (const Laid& laid : pile) {
            lay(*laid.thing, laid.size, laid.angle, boxOf(*laid.thing, laid.size, laid.angle, laid.x, laid.y));
        }
    }

    void run(int caseNumber) {
        const CaseThings& hidden = plan.hiddenIn(caseNumber);
        for (int i = 0; i < kObjectsPerCase; ++i) {
            const HiddenThing& h = hidden[static_cast<std::size_t>(i)];
            const scenes::search::DesignPoint at = scenes::search::objectPosition(caseNumber, i + 1);
            const double cx = at.x;
            const double cy = kHeight - at.y;
            hiddenBoxes.push_back({cx - h.width / 2.0, cy - h.height / 2.0, cx + h.width / 2.0, cy + h.height / 2.0});
        }
        // The highest spots first, so a lower spot's shelf is put up over what hangs above it.
        std::vector<int> order(kObjectsPerCase);
        for (int i = 0; i < kObjectsPerCase; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return hiddenBoxes[static_cast<std::size_t>(a)].y1 < hiddenBoxes[static_cast<std::size_t>(b)].y1;
        });
        const std::size_t furnished = s.surfaces.size();
        std::vector<std::optional<double>> lines(kObjectsPerCase);
        for (const int i : order) {
            lines[static_cast<std::size_t>(i)] =
                holdHidden(hidden[static_cast<std::size_t>(i)], hiddenBoxes[static_cast<std::size_t>(i)]);
        }
        // Then the room's own shelves and tables, where nothing hidden lies.
        for (std::size_t n = 0; n < furnished; ++n) {
            const Surface surface = s.surfaces[n];
            // The floor's front edge is heaped below, not stocked in a row.
            if (surface.y < kPanelCover + 20.0 || surface.y > kHeight - 40.0 || surface.x1 - surface.x0 < 40.0) {
                continue;
            }
            const bool holdsHidden = std::any_of(hiddenBoxes.begin(), hiddenBoxes.end(), [&](const Box& b) {
                return b.x1 > surface.x0 && b.x0 < surface.x1 && std::abs(b.y1 - surface.y) < 62.0;
            });
            if (!holdsHidden) {
                stockLine(surface.x0 + s.u(0.0, 30.0), surface.x1, surface.y, s.u(34.0, 52.0), 14.0);
            }
        }
        // And heaps on the floor until the room is full.
        for (int tries = 0; tries < 30 && static_cast<int>(dressing.things.size()) < kLeastLooseThings; ++tries) {
            heap(s.u(60.0, kWidth - 60.0), s.u(std::max(s.floorY, kFloorLine) + 50.0, kHeight - 12.0), s.u(36.0, 60.0),
                 7, nullptr);
        }
        // Last, more around any hidden thing whose spot still looks bare.
        for (const int i : order) {
            thicken(hiddenBoxes[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);
        }
    }
};

}  // namespace

void dress(Stage& s, const HidingPlan& plan, int caseNumber, SceneDressing& dressing) {
    Dresser dresser{s, plan, dressing, ClutterPool(plan, s.place, plan.hiddenIn(caseNumber)), {}};
    dresser.run(caseNumber);
}

}  // namespace assetgen::scene
