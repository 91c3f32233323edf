/*
 * Draws a cartoon person from a SuspectLook onto a cairo context, using layers painted from back
 * to front. drawPerson sets the order: shadow, back hair, legs, body, sleeves, carried item and
 * hands, then neckwear, face, hair, jewellery, eyewear and hat. Later layers hide the rough edges
 * of earlier ones, so moving a call changes what shows. The helpers share the context's current
 * path: one call builds a shape and solid, flatFill or inkLine then paints it. The head's size
 * comes from headShape, and brimLine, the hair and the face parts take their positions from it, so
 * that they fit each face shape.
 */
#include "assets/src/PersonArt.h"

#include <array>
#include <cmath>
#include <string>

#include "assets/src/Lineup.h"
#include "assets/src/Paint.h"

namespace assetgen {

namespace {

// The vertical centre line. Shapes are placed as offsets from it, which lets a sign of 1 or -1
// mirror them.
constexpr double kMid = kPersonWidth / 2.0;
constexpr double kLine = 3.5;
// Height of the head's centre, with y growing downwards. Eyes, nose and mouth sit at fixed offsets
// from it, while the head's outline around them varies with the face shape.
constexpr double kHeadY = 112.0;

// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1; withAlpha is
// used where a see-through one is needed.
constexpr Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

// Indexed directly by look.skin with no range check, so that value must be below kSkinTones.
// Reordering the entries changes the skin of existing looks.
constexpr std::array<Colour, kSkinTones> kSkins{
    {rgb(250, 218, 190), rgb(236, 192, 154), rgb(206, 152, 110), rgb(160, 110, 74), rgb(112, 74, 50)}};
// Indexed by look.coatColour, under the same rule as kSkins. A police cap replaces the colour
// chosen here.
constexpr std::array<Colour, kCoatColours> kCoats{{rgb(184, 142, 92), rgb(52, 66, 116), rgb(78, 78, 86),
                                                   rgb(108, 114, 64), rgb(128, 40, 56), rgb(40, 106, 114),
                                                   rgb(102, 64, 116), rgb(140, 132, 122)}};
constexpr Colour kGloveYellow = rgb(240, 200, 60);
constexpr Colour kGold = rgb(230, 185, 60);
constexpr Colour kShirt = rgb(240, 236, 224);

Colour hairColour(HairColour colour) {
    switch (colour) {
        case HairColour::Black: return rgb(40, 34, 36);
        case HairColour::Brown: return rgb(108, 66, 36);
        case HairColour::Blonde: return rgb(244, 204, 100);
        case HairColour::Red: return rgb(206, 78, 30);
        case HairColour::Grey: return rgb(190, 190, 196);
    }
    // Reached if the value matches no enumerator, and gives the same brown as above. Having no
    // default case lets a compiler warn when a new colour is left out of the switch.
    return rgb(108, 66, 36);
}

Colour scarfColour(ScarfColour colour) {
    switch (colour) {
        case ScarfColour::Red: return rgb(214, 40, 40);
        case ScarfColour::Blue: return rgb(60, 110, 200);
        case ScarfColour::Green: return rgb(50, 150, 80);
        case ScarfColour::Yellow: return rgb(240, 200, 50);
    }
    return rgb(60, 110, 200);
}

// Fills the current path lit from above and outlines it in ink.
void solid(cairo_t* cr, Colour base, double line = kLine) {
    // Measured while the path is still current. The gradient runs between the shape's own top and
    // bottom, so a small button gets the full range from light to dark just as a coat does.
    const PathBox box = pathBox(cr);
    fillGradientOutlined(cr, shade(base, 0.18), shade(base, -0.18), box.y0, box.y1, colours::kInk, line);
}

// Fills the current path without outline or gradient, for soft marks such as cheeks, pupils and
// highlights. cairo_fill then clears the path, leaving the next shape a fresh start.
void flatFill(cairo_t* cr, Colour colour) {
    setColour(cr, colour);
    cairo_fill(cr);
}

// Strokes the current path, open or closed, and clears it. The round cap and join stay set on the
// context afterwards, so a later stroke that sets no cap of its own inherits them.
void inkLine(cairo_t* cr, double width) {
    setColour(cr, colours::kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Half the width and half the height of a head, measured from its centre at kMid, kHeadY.
struct HeadShape {
    double rx;
    double ry;
};

HeadShape headShape(FaceShape face) {
    switch (face) {
        case FaceShape::Round: return {52.0, 56.0};
        case FaceShape::Long: return {44.0, 62.0};
        case FaceShape::Square: return {50.0, 58.0};
    }
    return {52.0, 56.0};
}

void headPath(cairo_t* cr, const SuspectLook& look) {
    const HeadShape head = headShape(look.face);
    // The square head is a rounded rectangle with the same half sizes, so hair, ears and hats
    // placed by rx and ry fit it as they fit the ellipses.
    if (look.face == FaceShape::Square) {
        roundedRectPath(cr, kMid - head.rx, kHeadY - head.ry, head.rx * 2.0, head.ry * 2.0, 30.0);
    } else {
        ellipsePath(cr, kMid, kHeadY, head.rx, head.ry);
    }
}

// The coat's outline, shoulders to hem.
void coatPath(cairo_t* cr) {
    // Drops any leftover points, since the outline is also used as a clip and a stray piece would
    // widen it.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 40.0, 186.0);
    cairo_line_to(cr, kMid + 40.0, 186.0);
    cairo_curve_to(cr, kMid + 80.0, 190.0, kMid + 92.0, 200.0, kMid + 90.0, 240.0);
    cairo_line_to(cr, kMid + 100.0, 390.0);
    cairo_line_to(cr, kMid - 100.0, 390.0);
    cairo_line_to(cr, kMid - 90.0, 240.0);
    cairo_curve_to(cr, kMid - 92.0, 200.0, kMid - 80.0, 190.0, kMid - 40.0, 186.0);
    cairo_close_path(cr);
}

void coatPattern(cairo_t* cr, CoatPattern pattern, Colour coat) {
    // Returns before cairo_save, so each save below is matched by the one restore at the end.
    if (pattern == CoatPattern::Plain) {
        return;
    }
    cairo_save(cr);
    coatPath(cr);
    // The stripes and bands run past the coat on all sides and are cut to its outline here.
    // cairo_clip also uses up the path, so the pattern starts with an empty one.
    cairo_clip(cr);
    if (pattern == CoatPattern::Striped) {
        for (double x = kMid - 110.0; x < kMid + 110.0; x += 16.0) {
            cairo_move_to(cr, x, 180.0);
            cairo_line_to(cr, x, 400.0);
        }
        // All stripes are in one path by now and are stroked together, in a dark, partly clear
        // shade of the coat, so the pattern follows the coat's colour.
        setColour(cr, withAlpha(shade(coat, -0.45), 0.7));
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    } else {
        // A bold check: broad bands across, thin lines over them.
        for (double x = kMid - 110.0; x < kMid + 110.0; x += 36.0) {
            cairo_rectangle(cr, x, 180.0, 14.0, 220.0);
        }
        // The bands in both directions are gathered into one path and filled once. Filling them
        // separately would darken each crossing, because the colour is partly clear.
        for (double y = 186.0; y < 400.0; y += 36.0) {
            cairo_rectangle(cr, kMid - 110.0, y, 220.0, 14.0);
        }
        setColour(cr, withAlpha(shade(coat, -0.5), 0.45));
        cairo_fill(cr);
        // Starts where the first band ends, and the 11 added below centres the line in the gap.
        // Bands cover -110 to -96 and -74 to -60 from the middle, so the gap is 22 wide and its
        // line falls at -85. The horizontal lines work alike: bands end at 200 and resume at 222,
        // with a line at 211.
        for (double x = kMid - 96.0; x < kMid + 110.0; x += 36.0) {
            cairo_move_to(cr, x + 11.0, 180.0);
            cairo_line_to(cr, x + 11.0, 400.0);
        }
        for (double y = 200.0; y < 400.0; y += 36.0) {
            cairo_move_to(cr, kMid - 110.0, y + 11.0);
            cairo_line_to(cr, kMid + 110.0, y + 11.0);
        }
        setColour(cr, withAlpha(rgb(240, 210, 90), 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Removes the clip as well; without this, the shirt, sleeves and head would be cut to the
    // coat's outline.
    cairo_restore(cr);
}

// Draws one hand as a disc centred on x, y. It goes on after the sleeves and the carried item, so
// it covers the sleeve's end and the grip.
void hand(cairo_t* cr, double x, double y, const SuspectLook& look) {
    const Colour colour = look.gloves ? kGloveYellow : kSkins[static_cast<std::size_t>(look.skin)];
    cairo_arc(cr, x, y, 17.0, 0.0, 2.0 * kPi);
    solid(cr, colour);
    if (look.gloves) {
        // The glove's cuff lies 24 to 12 above the hand's centre. With the hand at 366 that is 342
        // to 354, across the sleeve's end at 352 to 356.
        roundedRectPath(cr, x - 19.0, y - 24.0, 38.0, 12.0, 5.0);
        solid(cr, shade(kGloveYellow, -0.15), 2.5);
    }
}

// Draws the item for the hand at handX, handY, and must run before hand so that the fingers close
// over it. The umbrella uses fixed heights and takes just handX from the hand.
void carried(cairo_t* cr, const SuspectLook& look, double handX, double handY) {
    switch (look.carried) {
        case Carried::Nothing: break;
        case Carried::Umbrella: {
            // Furled and upright beside the hand that holds it, its tip on the ground.
            const Colour cloth = rgb(40, 130, 84);
            cairo_new_path(cr);
            cairo_move_to(cr, handX, 270.0);
            cairo_curve_to(cr, handX - 26.0, 320.0, handX - 16.0, 420.0, handX - 2.0, 444.0);
            cairo_line_to(cr, handX + 2.0, 444.0);
            cairo_curve_to(cr, handX + 16.0, 420.0, handX + 26.0, 320.0, handX, 270.0);
            cairo_close_path(cr);
            solid(cr, cloth);
            cairo_move_to(cr, handX - 8.0, 300.0);
            cairo_curve_to(cr, handX + 4.0, 340.0, handX - 6.0, 400.0, handX, 440.0);
            inkLine(cr, 2.0);
            cairo_move_to(cr, handX, 444.0);
            cairo_line_to(cr, handX, 458.0);
            cairo_move_to(cr, handX, 272.0);
            cairo_line_to(cr, handX, 236.0);
            inkLine(cr, 5.0);
            // The hook is stroked twice, wide in ink and then narrow in brown, which leaves an ink
            // edge of (11 - 5) / 2 = 3 on each side. The first element names std::pair so that the
            // list's type can be deduced; the second can then be plain braces.
            for (const auto& [width, colour] : {std::pair{11.0, colours::kInk}, {5.0, rgb(170, 100, 44)}}) {
                cairo_new_path(cr);
                // From pi to 2 pi the arc passes over the top, since y grows downwards. It begins
                // at handX, 236, exactly where the shaft ends.
                cairo_arc(cr, handX + 12.0, 236.0, 12.0, kPi, 2.0 * kPi);
                setColour(cr, colour);
                cairo_set_line_width(cr, width);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            break;
        }
        case Carried::Briefcase: {
            // Hung from the hand by its handle, the case reaching in towards the legs rather than
            // out past the picture's side.
            const double inward = handX < kMid ? 1.0 : -1.0;
            const double middle = handX + inward * 12.0;
            // The handle's ends reach down to handY + 18, two below the top of the case, which is
            // drawn next and hides them.
            cairo_arc(cr, handX, handY + 18.0, 12.0, kPi, 2.0 * kPi);
            inkLine(cr, 6.0);
            roundedRectPath(cr, middle - 34.0, handY + 16.0, 68.0, 54.0, 6.0);
            solid(cr, rgb(112, 66, 34));
            // The clasp is centred under the handle, not on the case, so it lines up with the
            // hand.
            roundedRectPath(cr, handX - 8.0, handY + 24.0, 16.0, 10.0, 2.0);
            solid(cr, kGold, 2.0);
            break;
        }
        case Carried::Cane:
            cairo_move_to(cr, handX, handY);
            cairo_line_to(cr, handX + 6.0, 456.0);
            setColour(cr, colours::kInk);
            cairo_set_line_width(cr, 10.0);
            cairo_stroke(cr);
            // cairo_stroke has cleared the path, so the line is built again for the narrower brown
            // pass over the ink.
            cairo_move_to(cr, handX, handY);
            cairo_line_to(cr, handX + 6.0, 456.0);
            setColour(cr, rgb(90, 50, 24));
            cairo_set_line_width(cr, 5.0);
            cairo_stroke(cr);
            break;
    }
}

// Draws the hair that falls behind the person. It runs before the body and head, which then cover
// its inner part. Styles other than Long and Bun add nothing here.
void hairBehind(cairo_t* cr, const SuspectLook& look) {
    const HeadShape head = headShape(look.face);
    const Colour hair = hairColour(look.hairColour);
    const double back = look.facesRight ? -1.0 : 1.0;
    if (look.hairStyle == HairStyle::Long) {
        // The ry terms cancel at the lower edge: it lies at kHeadY + 120 = 232 for each face
        // shape. That is below the coat's top at 186, so the coat hides the ends.
        roundedRectPath(cr, kMid - head.rx - 12.0, kHeadY - head.ry + 10.0, head.rx * 2.0 + 24.0, head.ry + 110.0,
                        40.0);
        solid(cr, hair);
    } else if (look.hairStyle == HairStyle::Bun) {
        if (look.hat == Hat::None) {
            // The high bun sits behind the crown, on the side away from the face. On a round head
            // it spans 24 to 76, all above a hat's brim line at 76, so underHat's clip would
            // remove it; hence the lower place in the other branch.
            cairo_arc(cr, kMid + back * head.rx * 0.55, kHeadY - head.ry - 6.0, 26.0, 0.0, 2.0 * kPi);
        } else {
            // Under a hat the bun is pinned low at the nape, below the brim.
            cairo_arc(cr, kMid + back * (head.rx + 4.0), kHeadY + 6.0, 22.0, 0.0, 2.0 * kPi);
        }
        solid(cr, hair);
    }
}

void hairOnTop(cairo_t* cr, const SuspectLook& look) {
    const HeadShape head = headShape(look.face);
    const Colour hair = hairColour(look.hairColour);
    // 1 when facing right, -1 when facing left. Multiplying an offset by it mirrors the offset,
    // and the other functions use the same convention.
    const double f = look.facesRight ? 1.0 : -1.0;
    const double top = kHeadY - head.ry;
    switch (look.hairStyle) {
        case HairStyle::Bald:
            ellipsePath(cr, kMid - f * 14.0, top + 18.0, 14.0, 7.0);
            flatFill(cr, withAlpha(colours::kWhite, 0.45));
            // Leaves before the sideburns, so a bald head has no hair here; the brows in face
            // still show the hair colour.
            return;
        case HairStyle::Curly:
            for (int curl = 0; curl < 11; ++curl) {
                // Eleven curls 18 degrees apart go over the top of the head, from pi at the left
                // to 2 pi at the right. Curl 5 is the highest, straight above the centre.
                const double a = kPi + kPi * curl / 10.0;
                // Without this, cairo_arc would draw a line from the end of the last curl to the
                // start of the next.
                cairo_new_sub_path(cr);
                cairo_arc(cr, kMid + (head.rx + 2.0) * std::cos(a), kHeadY - 10.0 + (head.ry + 2.0) * std::sin(a), 18.0,
                          0.0, 2.0 * kPi);
            }
            // One call for all the curls, so the light runs over the whole head of hair and does
            // not start afresh on each curl.
            solid(cr, hair, 3.0);
            break;
        // These four styles share one cap of hair. Long and Bun get their difference from
        // hairBehind, and Slick from the shine added below.
        case HairStyle::Short:
        case HairStyle::Long:
        case HairStyle::Bun:
        case HairStyle::Slick:
            cairo_new_path(cr);
            cairo_move_to(cr, kMid - head.rx - 4.0, kHeadY + 2.0);
            // A curve with both control points at one height reaches three quarters of the way to
            // them. On a round head it climbs from 114 towards 36 and peaks at 114 - 0.75 * 78 =
            // 55.5, about level with the head's top at 56.
            cairo_curve_to(cr, kMid - head.rx - 8.0, top - 20.0, kMid + head.rx + 8.0, top - 20.0, kMid + head.rx + 4.0,
                           kHeadY + 2.0);
            // The fringe, swept towards the way the person faces.
            cairo_curve_to(cr, kMid + head.rx - 4.0, top + 30.0, kMid + f * 10.0, top + 30.0, kMid - f * 16.0,
                           top + 20.0);
            cairo_curve_to(cr, kMid - head.rx * 0.6, top + 34.0, kMid - head.rx, top + 40.0, kMid - head.rx - 4.0,
                           kHeadY + 2.0);
            cairo_close_path(cr);
            solid(cr, hair);
            if (look.hairStyle == HairStyle::Slick) {
                cairo_move_to(cr, kMid - f * 16.0, top + 4.0);
                cairo_curve_to(cr, kMid, top + 2.0, kMid + f * 20.0, top + 6.0, kMid + f * 36.0, top + 16.0);
                setColour(cr, withAlpha(colours::kWhite, 0.5));
                cairo_set_line_width(cr, 4.0);
                cairo_stroke(cr);
            }
            break;
    }
    // Sideburns show under any hat, so the hair's colour always can be seen.
    for (const double side : {-1.0, 1.0}) {
        // Spans 82 to 122. The lowest brim line is 76, on a round face, so underHat's clip leaves
        // the sideburns whole.
        roundedRectPath(cr, kMid + side * (head.rx - 6.0) - 8.0, kHeadY - 30.0, 16.0, 40.0, 6.0);
        solid(cr, hair, 2.5);
    }
}

// Draws the ears, head and features. The features share a shift of 8 towards the side faced, which
// turns the head although its outline stays centred. facialHair and eyewear repeat that shift, so
// a change here must be made there too.
void face(cairo_t* cr, const SuspectLook& look) {
    const HeadShape head = headShape(look.face);
    const Colour skin = kSkins[static_cast<std::size_t>(look.skin)];
    const double f = look.facesRight ? 1.0 : -1.0;
    // Ears, then the head over them.
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, kMid + side * head.rx, kHeadY + 6.0, 11.0, 15.0);
        solid(cr, skin, 3.0);
    }
    headPath(cr, look);
    solid(cr, skin);
    // Cheeks.
    for (const double side : {-1.0, 1.0}) {
        cairo_arc(cr, kMid + f * 8.0 + side * 30.0, kHeadY + 24.0, 10.0, 0.0, 2.0 * kPi);
        flatFill(cr, withAlpha(rgb(230, 110, 100), 0.25));
    }
    // Eyes and brows, looking the way the person faces.
    for (const double side : {-1.0, 1.0}) {
        // Facing right puts the eyes at kMid - 12 and kMid + 28. eyewear computes the same two
        // positions for lenses and patch.
        const double ex = kMid + f * 8.0 + side * 20.0;
        ellipsePath(cr, ex, kHeadY - 4.0, 9.0, 8.0);
        solid(cr, colours::kWhite, 2.5);
        // The pupil moves another 3 the way the person faces, inside a white that is 9 wide to
        // each side.
        cairo_arc(cr, ex + f * 3.0, kHeadY - 3.0, 4.5, 0.0, 2.0 * kPi);
        flatFill(cr, colours::kInk);
        cairo_move_to(cr, ex - 10.0, kHeadY - 20.0);
        cairo_curve_to(cr, ex - 4.0, kHeadY - 24.0, ex + 4.0, kHeadY - 24.0, ex + 10.0, kHeadY - 20.0);
        // Brows take a darker hair colour, which gives a bald person some trace of it.
        setColour(cr, shade(hairColour(look.hairColour), -0.3));
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The nose, pointing the way the person faces.
    cairo_move_to(cr, kMid + f * 10.0, kHeadY + 2.0);
    cairo_curve_to(cr, kMid + f * 22.0, kHeadY + 16.0, kMid + f * 24.0, kHeadY + 22.0, kMid + f * 8.0, kHeadY + 24.0);
    inkLine(cr, 3.0);
    // A wry mouth.
    cairo_move_to(cr, kMid + f * 8.0 - 14.0, kHeadY + 36.0);
    cairo_curve_to(cr, kMid + f * 8.0 - 4.0, kHeadY + 42.0, kMid + f * 8.0 + 6.0, kHeadY + 40.0, kMid + f * 8.0 + 14.0,
                   kHeadY + 33.0);
    inkLine(cr, 3.0);
}

// Draws the beard and moustache over the finished face. It runs after neckwear as well, so a beard
// hangs in front of a scarf or tie.
void facialHair(cairo_t* cr, const SuspectLook& look) {
    if (look.facialHair == FacialHair::None) {
        return;
    }
    const HeadShape head = headShape(look.face);
    const Colour hair = hairColour(look.hairColour);
    const double f = look.facesRight ? 1.0 : -1.0;
    const double cx = kMid + f * 8.0;
    if (look.facialHair == FacialHair::Beard) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid - head.rx + 2.0, kHeadY + 4.0);
        // The outer edge dips three quarters of the way to its control points. On a round face
        // that is about 65 below the head's centre, some 9 past the chin at 56.
        cairo_curve_to(cr, kMid - head.rx + 4.0, kHeadY + head.ry + 30.0, kMid + head.rx - 4.0, kHeadY + head.ry + 30.0,
                       kMid + head.rx - 2.0, kHeadY + 4.0);
        // The upper edge returns by way of kHeadY + 46, just under the mouth, whose points reach
        // no lower than kHeadY + 42, so the mouth stays visible.
        cairo_curve_to(cr, kMid + head.rx - 10.0, kHeadY + 30.0, cx + 20.0, kHeadY + 46.0, cx, kHeadY + 46.0);
        cairo_curve_to(cr, cx - 20.0, kHeadY + 46.0, kMid - head.rx + 10.0, kHeadY + 30.0, kMid - head.rx + 2.0,
                       kHeadY + 4.0);
        cairo_close_path(cr);
        solid(cr, hair);
    }
    // The moustache, curled at both ends.
    cairo_new_path(cr);
    // Not in an else, so a beard gets the moustache too. The shape runs from under the nose to one
    // tip and back, then mirrors itself about cx.
    cairo_move_to(cr, cx, kHeadY + 26.0);
    cairo_curve_to(cr, cx + 14.0, kHeadY + 20.0, cx + 28.0, kHeadY + 24.0, cx + 30.0, kHeadY + 36.0);
    cairo_curve_to(cr, cx + 22.0, kHeadY + 30.0, cx + 12.0, kHeadY + 34.0, cx, kHeadY + 34.0);
    cairo_curve_to(cr, cx - 12.0, kHeadY + 34.0, cx - 22.0, kHeadY + 30.0, cx - 30.0, kHeadY + 36.0);
    cairo_curve_to(cr, cx - 28.0, kHeadY + 24.0, cx - 14.0, kHeadY + 20.0, cx, kHeadY + 26.0);
    cairo_close_path(cr);
    solid(cr, shade(hair, -0.1), 3.0);
}

void eyewear(cairo_t* cr, const SuspectLook& look) {
    const HeadShape head = headShape(look.face);
    const double f = look.facesRight ? 1.0 : -1.0;
    // The eye on the side the person faces; far is the other. Facing left swaps which is further
    // left on the picture, so code that needs left and right must sort them.
    const double near = kMid + f * 8.0 + f * 20.0;
    const double far = kMid + f * 8.0 - f * 20.0;
    switch (look.eyewear) {
        case Eyewear::None: break;
        case Eyewear::Glasses:
            for (const double ex : {near, far}) {
                // Keeps the second lens from being joined to the first by a line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, ex, kHeadY - 4.0, 15.0, 0.0, 2.0 * kPi);
            }
            setColour(cr, withAlpha(rgb(190, 225, 240), 0.35));
            // Keeps the path so that the same circles can be outlined as the frame.
            cairo_fill_preserve(cr);
            inkLine(cr, 5.0);
            // The bridge. Sorting the eyes gives left and right for either facing: centres 40
            // apart with lenses of radius 15 leave a gap of 10 to span.
            cairo_move_to(cr, std::min(near, far) + 15.0, kHeadY - 6.0);
            cairo_line_to(cr, std::max(near, far) - 15.0, kHeadY - 6.0);
            // One arm, from the far lens back to the side of the head. The near side has none,
            // which adds to the turned look.
            cairo_move_to(cr, far - f * 15.0, kHeadY - 6.0);
            cairo_line_to(cr, kMid - f * head.rx, kHeadY - 2.0);
            inkLine(cr, 4.0);
            break;
        case Eyewear::Monocle:
            cairo_arc(cr, near, kHeadY - 4.0, 16.0, 0.0, 2.0 * kPi);
            setColour(cr, withAlpha(rgb(190, 225, 240), 0.35));
            cairo_fill_preserve(cr);
            setColour(cr, colours::kInk);
            cairo_set_line_width(cr, 7.0);
            // The ink circle is kept and stroked again in gold, narrower, leaving 1.5 of ink on
            // each side.
            cairo_stroke_preserve(cr);
            setColour(cr, kGold);
            cairo_set_line_width(cr, 4.0);
            cairo_stroke(cr);
            // The cord starts at the lens's lowest point, 16 below its centre at kHeadY - 4, and
            // ends on the chest at 230. It lies over the coat because eyewear is drawn late.
            cairo_move_to(cr, near, kHeadY + 12.0);
            cairo_curve_to(cr, near + f * 10.0, kHeadY + 60.0, near + f * 20.0, kHeadY + 90.0, near + f * 14.0, 230.0);
            setColour(cr, kGold);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case Eyewear::EyePatch:
            cairo_move_to(cr, kMid - head.rx, kHeadY - 34.0);
            cairo_line_to(cr, kMid + head.rx, kHeadY + 10.0);
            inkLine(cr, 5.0);
            // Drawn after the strap and larger than the eye beneath, 15 by 13 against 9 by 8, so
            // both are covered.
            ellipsePath(cr, far, kHeadY - 3.0, 15.0, 13.0);
            solid(cr, rgb(30, 28, 32), 3.0);
            break;
    }
}

void earrings(cairo_t* cr, const SuspectLook& look) {
    if (!look.earrings) {
        return;
    }
    const HeadShape head = headShape(look.face);
    for (const double side : {-1.0, 1.0}) {
        // The ear ends 21 below the head's centre and this disc begins 22 below it, so the earring
        // hangs just under the lobe.
        cairo_arc(cr, kMid + side * head.rx, kHeadY + 30.0, 8.0, 0.0, 2.0 * kPi);
        solid(cr, kGold, 2.5);
    }
}

// Draws what is worn at the neck, over the coat and shirt but before the face, so that the chin
// overlaps a high knot or scarf.
void neckwear(cairo_t* cr, const SuspectLook& look) {
    const double f = look.facesRight ? 1.0 : -1.0;
    switch (look.neckwear) {
        case Neckwear::None: break;
        case Neckwear::Necktie: {
            const Colour tie = rgb(150, 36, 56);
            closedPath(cr, {{kMid - 10.0, 190.0}, {kMid + 10.0, 190.0}, {kMid + 8.0, 204.0}, {kMid - 8.0, 204.0}});
            solid(cr, tie, 3.0);
            closedPath(
                cr,
                {{kMid - 8.0, 204.0}, {kMid + 8.0, 204.0}, {kMid + 16.0, 270.0}, {kMid, 290.0}, {kMid - 16.0, 270.0}});
            solid(cr, tie, 3.0);
            cairo_save(cr);
            // The blade's outline is built again to serve as a clip, which keeps the slanted
            // stripes from spilling onto the shirt. It must match the shape filled above.
            closedPath(
                cr,
                {{kMid - 8.0, 204.0}, {kMid + 8.0, 204.0}, {kMid + 16.0, 270.0}, {kMid, 290.0}, {kMid - 16.0, 270.0}});
            cairo_clip(cr);
            for (double y = 200.0; y < 300.0; y += 14.0) {
                cairo_move_to(cr, kMid - 20.0, y + 8.0);
                cairo_line_to(cr, kMid + 20.0, y - 4.0);
            }
            setColour(cr, kGold);
            cairo_set_line_width(cr, 4.0);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case Neckwear::BowTie: {
            const Colour bow = rgb(70, 50, 150);
            closedPath(cr, {{kMid, 198.0}, {kMid - 34.0, 182.0}, {kMid - 34.0, 214.0}});
            solid(cr, bow, 3.0);
            closedPath(cr, {{kMid, 198.0}, {kMid + 34.0, 182.0}, {kMid + 34.0, 214.0}});
            solid(cr, bow, 3.0);
            // The knot goes on last, covering the point at kMid, 198 where the two halves meet.
            roundedRectPath(cr, kMid - 9.0, 189.0, 18.0, 18.0, 5.0);
            solid(cr, shade(bow, 0.15), 3.0);
            break;
        }
        case Neckwear::Scarf: {
            const Colour scarf = scarfColour(look.scarfColour);
            roundedRectPath(cr, kMid - 52.0, 168.0, 104.0, 34.0, 16.0);
            solid(cr, scarf);
            // The loose end hangs on the near side, with its fringe.
            closedPath(cr, {{kMid + f * 14.0, 190.0},
                            {kMid + f * 44.0, 190.0},
                            {kMid + f * 56.0, 300.0},
                            {kMid + f * 24.0, 306.0}});
            solid(cr, shade(scarf, -0.05));
            for (double t = 0.0; t <= 1.0; t += 0.2) {
                // The strands follow the slanted hem: t = 0 starts at offset 24, height 306, and t
                // = 1 at offset 56, height 300, the two lower corners of the loose end. Each
                // strand is 14 long.
                const double x = kMid + f * (24.0 + 32.0 * t);
                cairo_move_to(cr, x, 306.0 - 6.0 * t);
                cairo_line_to(cr, x, 320.0 - 6.0 * t);
            }
            setColour(cr, shade(scarf, -0.2));
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            for (double y = 212.0; y < 300.0; y += 24.0) {
                cairo_move_to(cr, kMid + f * 17.0, y);
                cairo_line_to(cr, kMid + f * 50.0, y - 2.0);
            }
            setColour(cr, withAlpha(colours::kWhite, 0.5));
            cairo_set_line_width(cr, 5.0);
            cairo_stroke(cr);
            break;
        }
        case Neckwear::Pearls:
            for (int pearl = 0; pearl < 11; ++pearl) {
                // Runs from 27 to 153 degrees, where the sine is positive, so the string hangs
                // down. The middle pearl is lowest, at 190 + 26 = 216, and the ends stop short of
                // level, as if passing behind the neck.
                const double a = kPi * (0.15 + 0.7 * pearl / 10.0);
                cairo_arc(cr, kMid + 38.0 * std::cos(a), 190.0 + 26.0 * std::sin(a), 6.5, 0.0, 2.0 * kPi);
                solid(cr, rgb(248, 244, 232), 2.0);
            }
            break;
    }
}

void flower(cairo_t* cr, const SuspectLook& look) {
    if (!look.flower) {
        return;
    }
    const double f = look.facesRight ? 1.0 : -1.0;
    // On the side away from the face, opposite the scarf's loose end and the monocle's cord, so
    // neither crosses it.
    const double cx = kMid - f * 44.0;
    const double cy = 232.0;
    for (int petal = 0; petal < 6; ++petal) {
        const double a = petal * kPi / 3.0;
        cairo_arc(cr, cx + 10.0 * std::cos(a), cy + 10.0 * std::sin(a), 9.0, 0.0, 2.0 * kPi);
        solid(cr, rgb(240, 240, 250), 2.0);
    }
    // The centre is drawn after the six petals, to cover where they overlap.
    cairo_arc(cr, cx, cy, 7.0, 0.0, 2.0 * kPi);
    solid(cr, rgb(250, 200, 40), 2.0);
}

// The line the hat's brim sits on.
double brimLine(const SuspectLook& look) { return kHeadY - headShape(look.face).ry + 20.0; }

// Hair is drawn through this: under a hat, only what lies below the brim line, since the hat
// covers the rest (a big head of hair would otherwise show beside or over a small crown).
template <class Draw>
void underHat(cairo_t* cr, const SuspectLook& look, Draw draw) {
    if (look.hat == Hat::None) {
        draw();
        return;
    }
    cairo_save(cr);
    const double brim = brimLine(look);
    // Covers the full width from the brim line to the picture's lower edge. It joins whatever path
    // is current, so the path must be empty on entry.
    cairo_rectangle(cr, 0.0, brim, kPersonWidth, kPersonHeight - brim);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
}

// Draws the hat last of all, covering the straight edge that underHat leaves in the hair. The coat
// colour is passed in for the police cap, which matches the uniform; the other hats have their own
// colours.
void hat(cairo_t* cr, const SuspectLook& look, Colour coat) {
    const double f = look.facesRight ? 1.0 : -1.0;
    const double brimY = brimLine(look);
    switch (look.hat) {
        case Hat::None: break;
        case Hat::Fedora: {
            const Colour felt = rgb(96, 84, 72);
            ellipsePath(cr, kMid, brimY, 84.0, 16.0);
            solid(cr, felt);
            cairo_new_path(cr);
            // The crown goes over the brim here, hiding the brim's back edge. The bowler does the
            // reverse, so that its brim crosses the front.
            cairo_move_to(cr, kMid - 52.0, brimY);
            cairo_curve_to(cr, kMid - 56.0, brimY - 50.0, kMid - 40.0, brimY - 66.0, kMid - 14.0, brimY - 60.0);
            cairo_curve_to(cr, kMid - 4.0, brimY - 52.0, kMid + 4.0, brimY - 52.0, kMid + 14.0, brimY - 60.0);
            cairo_curve_to(cr, kMid + 40.0, brimY - 66.0, kMid + 56.0, brimY - 50.0, kMid + 52.0, brimY);
            cairo_close_path(cr);
            solid(cr, felt);
            closedPath(cr, {{kMid - 53.0, brimY - 20.0},
                            {kMid + 53.0, brimY - 20.0},
                            {kMid + 52.0, brimY - 4.0},
                            {kMid - 52.0, brimY - 4.0}});
            solid(cr, rgb(40, 34, 30), 2.5);
            break;
        }
        case Hat::Bowler:
            cairo_new_path(cr);
            cairo_arc(cr, kMid, brimY - 2.0, 50.0, kPi, 2.0 * kPi);
            // Closes the half circle with a straight base, which the brim then hides.
            cairo_close_path(cr);
            solid(cr, rgb(40, 38, 42));
            ellipsePath(cr, kMid, brimY, 70.0, 11.0);
            solid(cr, rgb(40, 38, 42));
            ellipsePath(cr, kMid - 18.0, brimY - 32.0, 12.0, 6.0);
            flatFill(cr, withAlpha(colours::kWhite, 0.3));
            break;
        case Hat::Beret: {
            const Colour wool = rgb(150, 30, 48);
            cairo_save(cr);
            cairo_translate(cr, kMid - f * 8.0, brimY - 10.0);
            // About 10 degrees. Facing right it turns anticlockwise, so the beret droops towards
            // the back of the head.
            cairo_rotate(cr, -f * 0.18);
            ellipsePath(cr, 0.0, 0.0, 70.0, 26.0);
            // cairo keeps the path outside the saved state, so the tilted shape survives the
            // restore, and solid then measures and lights it in upright coordinates.
            cairo_restore(cr);
            solid(cr, wool);
            roundedRectPath(cr, kMid - f * 8.0 - 4.0, brimY - 46.0, 8.0, 14.0, 3.0);
            solid(cr, wool, 2.5);
            break;
        }
        case Hat::FlatCap: {
            const Colour tweed = rgb(130, 110, 80);
            cairo_new_path(cr);
            cairo_move_to(cr, kMid - 56.0, brimY + 4.0);
            // The end point leans with the facing: kMid + 60 facing right, kMid + 40 facing left.
            // The peak drawn below lies on that same side.
            cairo_curve_to(cr, kMid - 60.0, brimY - 44.0, kMid + 40.0, brimY - 50.0, kMid + f * 10.0 + 50.0,
                           brimY - 4.0);
            cairo_line_to(cr, kMid + 56.0, brimY + 4.0);
            cairo_close_path(cr);
            solid(cr, tweed);
            ellipsePath(cr, kMid + f * 50.0, brimY + 2.0, 34.0, 9.0);
            solid(cr, shade(tweed, -0.2));
            break;
        }
        case Hat::PoliceCap:
            roundedRectPath(cr, kMid - 54.0, brimY - 46.0, 108.0, 44.0, 12.0);
            solid(cr, coat);
            roundedRectPath(cr, kMid - 50.0, brimY - 12.0, 100.0, 14.0, 3.0);
            solid(cr, colours::kInk, 2.0);
            ellipsePath(cr, kMid + f * 26.0, brimY + 4.0, 40.0, 9.0);
            solid(cr, colours::kInk, 2.0);
            starPath(cr, kMid, brimY - 26.0, 12.0, 5.0, 5);
            solid(cr, kGold, 2.0);
            break;
    }
}

}  // namespace

// Paints the whole figure onto cr, in units where the feet stand near 450. The path must be empty
// on entry. look.skin must be a valid index into kSkins, and look.coatColour into kCoats unless a
// police cap is worn.
void drawPerson(cairo_t* cr, const SuspectLook& look) {
    const Colour coat =
        look.hat == Hat::PoliceCap ? colours::kPoliceBlue : kCoats[static_cast<std::size_t>(look.coatColour)];
    const Colour skin = kSkins[static_cast<std::size_t>(look.skin)];
    const Colour trousers = shade(coat, -0.45);
    const double f = look.facesRight ? 1.0 : -1.0;
    // The hand on the side away from the face, and the one that carries things. 104 is midway
    // between the cuff's edges at 86 and 122.
    const double backHandX = kMid - f * 104.0;
    const double frontHandX = kMid + f * 104.0;
    constexpr double kHandY = 366.0;

    // A soft shadow under the feet.
    cairo_save(cr);
    cairo_translate(cr, kMid, 452.0);
    // Stretches the unit circle drawn below into an ellipse 100 by 9. The radial gradient is
    // stretched with it, so the shadow fades evenly to its rim.
    cairo_scale(cr, 100.0, 9.0);
    Gradient shadow = Gradient::radial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    shadow.stop(0.0, {0.0, 0.0, 0.0, 0.45}).stop(1.0, {0.0, 0.0, 0.0, 0.0});
    cairo_set_source(cr, shadow.get());
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    // Must come before any further drawing, as the later shapes use the picture's own coordinates.
    cairo_restore(cr);

    underHat(cr, look, [&] { hairBehind(cr, look); });
    // Legs and shoes.
    for (const double side : {-1.0, 1.0}) {
        // The legs start at 370, above the coat's hem at 390, so the coat drawn later hides their
        // tops.
        roundedRectPath(cr, kMid + side * 34.0 - 24.0, 370.0, 48.0, 76.0, 8.0);
        solid(cr, trousers);
        ellipsePath(cr, kMid + side * 34.0 + f * 10.0, 448.0, 32.0, 11.0);
        solid(cr, rgb(40, 30, 26));
    }
    // The neck, the shirt and the coat with its lapels.
    roundedRectPath(cr, kMid - 17.0, 150.0, 34.0, 50.0, 8.0);
    solid(cr, shade(skin, -0.08));
    coatPath(cr);
    solid(cr, coat);
    // Before the shirt, lapels and sleeves, so that the pattern shows on the body of the coat
    // alone.
    coatPattern(cr, look.coat, coat);
    // The opening narrows to a point at 292. The lapels below reach 300 and overlap its slanting
    // sides, leaving no gap.
    closedPath(cr, {{kMid - 32.0, 186.0}, {kMid + 32.0, 186.0}, {kMid, 292.0}});
    solid(cr, look.hat == Hat::PoliceCap ? rgb(190, 205, 230) : kShirt, 3.0);
    for (const double side : {-1.0, 1.0}) {
        closedPath(cr, {{kMid + side * 32.0, 186.0},
                        {kMid + side * 56.0, 196.0},
                        {kMid + side * 40.0, 240.0},
                        {kMid + side * 50.0, 250.0},
                        {kMid, 300.0}});
        solid(cr, shade(coat, -0.12), 3.0);
    }
    // Three buttons, at 310, 340 and 370, between the lapels' point and the hem.
    for (double by = 310.0; by < 380.0; by += 30.0) {
        cairo_arc(cr, kMid + 10.0, by, 5.0, 0.0, 2.0 * kPi);
        solid(cr, shade(coat, -0.35), 2.0);
    }
    // Sleeves, hands and whatever the person carries.
    for (const double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid + side * 74.0, 194.0);
        cairo_curve_to(cr, kMid + side * 104.0, 200.0, kMid + side * 118.0, 240.0, kMid + side * 122.0, 352.0);
        cairo_line_to(cr, kMid + side * 86.0, 356.0);
        cairo_line_to(cr, kMid + side * 84.0, 240.0);
        cairo_close_path(cr);
        solid(cr, shade(coat, -0.06));
    }
    // Between the sleeves and the hands: the item lies over the sleeve, and the hand drawn next
    // covers its grip.
    carried(cr, look, backHandX, kHandY);
    hand(cr, backHandX, kHandY, look);
    hand(cr, frontHandX, kHandY, look);
    if (look.hat == Hat::PoliceCap) {
        // The badge goes on the side away from the face, on the chest. A flower is pinned at
        // nearly the same place and is painted over it.
        starPath(cr, kMid - f * 46.0, 240.0, 16.0, 7.0, 5);
        solid(cr, kGold, 2.5);
    }

    neckwear(cr, look);
    flower(cr, look);
    face(cr, look);
    facialHair(cr, look);
    // After the face, so the fringe falls over the forehead, and before the eyewear, whose arm
    // then lies across the sideburn.
    underHat(cr, look, [&] { hairOnTop(cr, look); });
    earrings(cr, look);
    eyewear(cr, look);
    hat(cr, look, coat);
}

}  // namespace assetgen
