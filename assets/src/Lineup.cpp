/*
 * Builds the two suspects of a case and the clue that tells them apart. A suspect begins as a look
 * drawn from a random generator seeded by case number and side, so the same case gives the same
 * pair each time. The case's clue trait is then forced onto the criminal and taken off the other
 * suspect. The sentence on the clue card is made from the same table entry, which keeps words and
 * pictures in step. Nothing is stored between calls.
 */
#include "assets/src/Lineup.h"

#include <array>
#include <cassert>
#include <cstdint>

#include "assets/src/Prng.h"

namespace assetgen {

// Reads the trait from the fields of the look. This is the test showTrait works towards: after
// showTrait with want set it gives true, and after want cleared it gives false, so a change to a
// rule here needs the matching change there.
bool hasTrait(const SuspectLook& look, Trait trait) {
    switch (trait) {
        case Trait::Fedora: return look.hat == Hat::Fedora;
        case Trait::BowlerHat: return look.hat == Hat::Bowler;
        case Trait::Beret: return look.hat == Hat::Beret;
        case Trait::FlatCap: return look.hat == Hat::FlatCap;
        case Trait::Glasses: return look.eyewear == Eyewear::Glasses;
        case Trait::Monocle: return look.eyewear == Eyewear::Monocle;
        case Trait::EyePatch: return look.eyewear == Eyewear::EyePatch;
        // A beard counts as a moustache as well, because it is drawn with one.
        case Trait::Moustache: return look.facialHair != FacialHair::None;
        case Trait::Beard: return look.facialHair == FacialHair::Beard;
        // The look carries a scarf colour even when no scarf is worn, so red alone proves nothing.
        case Trait::RedScarf: return look.neckwear == Neckwear::Scarf && look.scarfColour == ScarfColour::Red;
        case Trait::BowTie: return look.neckwear == Neckwear::BowTie;
        case Trait::Necktie: return look.neckwear == Neckwear::Necktie;
        case Trait::Pearls: return look.neckwear == Neckwear::Pearls;
        case Trait::Earrings: return look.earrings;
        case Trait::Flower: return look.flower;
        case Trait::Gloves: return look.gloves;
        // Hair shows under every hat, but a bald head only without one.
        case Trait::RedHair: return look.hairStyle != HairStyle::Bald && look.hairColour == HairColour::Red;
        case Trait::BlondeHair: return look.hairStyle != HairStyle::Bald && look.hairColour == HairColour::Blonde;
        case Trait::GreyHair: return look.hairStyle != HairStyle::Bald && look.hairColour == HairColour::Grey;
        case Trait::Bald: return look.hairStyle == HairStyle::Bald && look.hat == Hat::None;
        case Trait::CheckedCoat: return look.coat == CoatPattern::Checked;
        case Trait::Umbrella: return look.carried == Carried::Umbrella;
        case Trait::Briefcase: return look.carried == Carried::Briefcase;
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new Trait is not handled.
    return false;
}

std::string_view traitWords(Trait trait) {
    switch (trait) {
        case Trait::Fedora: return "WORE A FEDORA";
        case Trait::BowlerHat: return "WORE A BOWLER HAT";
        case Trait::Beret: return "WORE A BERET";
        case Trait::FlatCap: return "WORE A FLAT CAP";
        case Trait::Glasses: return "WORE GLASSES";
        case Trait::Monocle: return "WORE A MONOCLE";
        case Trait::EyePatch: return "WORE AN EYE PATCH";
        case Trait::Moustache: return "HAD A MOUSTACHE";
        case Trait::Beard: return "HAD A BEARD";
        case Trait::RedScarf: return "WORE A RED SCARF";
        case Trait::BowTie: return "WORE A BOW TIE";
        case Trait::Necktie: return "WORE A STRIPED TIE";
        case Trait::Pearls: return "WORE PEARLS";
        case Trait::Earrings: return "WORE EARRINGS";
        case Trait::Flower: return "HAD A FLOWER IN THE BUTTONHOLE";
        case Trait::Gloves: return "WORE YELLOW GLOVES";
        case Trait::RedHair: return "HAD RED HAIR";
        case Trait::BlondeHair: return "HAD BLONDE HAIR";
        case Trait::GreyHair: return "HAD GREY HAIR";
        case Trait::Bald: return "WAS BALD";
        case Trait::CheckedCoat: return "WORE A CHECKED COAT";
        case Trait::Umbrella: return "CARRIED AN UMBRELLA";
        case Trait::Briefcase: return "CARRIED A BRIEFCASE";
    }
    return "";
}

// Case 1 gives Right and case 2 gives Left.
Side criminalSide(int caseNumber) { return caseNumber % 2 == 0 ? Side::Left : Side::Right; }

namespace {

// One clue per case, in case order: case 1 is the first entry. No trait appears twice, though some
// culprit names do. Reordering the entries changes which clue belongs to which case, and with it
// the suspects of those cases.
constexpr std::array<CaseClue, 21> kClues{{
    {Trait::RedScarf, "THIEF"},    {Trait::Glasses, "FORGER"},        {Trait::Moustache, "BURGLAR"},
    {Trait::Fedora, "SMUGGLER"},   {Trait::BowTie, "PICKPOCKET"},     {Trait::Earrings, "JEWEL THIEF"},
    {Trait::Umbrella, "SPY"},      {Trait::BlondeHair, "CON ARTIST"}, {Trait::Monocle, "BLACKMAILER"},
    {Trait::CheckedCoat, "THIEF"}, {Trait::Beard, "SAFECRACKER"},     {Trait::BowlerHat, "FORGER"},
    {Trait::Pearls, "POISONER"},   {Trait::Gloves, "BURGLAR"},        {Trait::RedHair, "CULPRIT"},
    {Trait::Flower, "IMPOSTOR"},   {Trait::EyePatch, "SMUGGLER"},     {Trait::Briefcase, "EMBEZZLER"},
    {Trait::Beret, "ART THIEF"},   {Trait::GreyHair, "SWINDLER"},     {Trait::Bald, "MASTERMIND"},
}};

// Turns a number from 0 to count - 1 into an enumerator, so the enum must number its values from 0
// without gaps. A count below the enum's size leaves out its last values.
template <typename Enum>
Enum pick(Prng& prng, int count) {
    return static_cast<Enum>(prng.between(0, count - 1));
}

// The order of the draws is part of the result: a draw added, removed or moved shifts the numbers
// that later fields receive and so changes the suspects. Some fields take a second draw only when
// the first one asks for it.
SuspectLook randomLook(Prng& prng) {
    SuspectLook look;
    look.skin = prng.between(0, kSkinTones - 1);
    look.coatColour = prng.between(0, kCoatColours - 1);
    look.face = pick<FaceShape>(prng, 3);
    look.hairStyle = pick<HairStyle>(prng, 6);
    look.hairColour = pick<HairColour>(prng, 5);
    // Five of the six hats can come up, which leaves out PoliceCap. The second draw may still land
    // on None, so with even draws a bare head has a chance of 0.4 + 0.6 / 5 = 0.52, not 0.4.
    // Eyewear, facial hair, coat and carried item work the same way.
    look.hat = prng.between(0, 9) < 4 ? Hat::None : pick<Hat>(prng, 5);
    look.eyewear = prng.between(0, 9) < 6 ? Eyewear::None : pick<Eyewear>(prng, 4);
    look.facialHair = prng.between(0, 9) < 6 ? FacialHair::None : pick<FacialHair>(prng, 3);
    look.neckwear = pick<Neckwear>(prng, 5);
    // Drawn whether or not a scarf was picked, so that showTrait and hasTrait find a valid colour.
    look.scarfColour = pick<ScarfColour>(prng, 4);
    look.coat = prng.between(0, 9) < 5 ? CoatPattern::Plain : pick<CoatPattern>(prng, 3);
    look.carried = prng.between(0, 9) < 6 ? Carried::Nothing : pick<Carried>(prng, 4);
    look.earrings = prng.between(0, 9) < 2;
    look.flower = prng.between(0, 9) < 2;
    look.gloves = prng.between(0, 9) < 2;
    return look;
}

}  // namespace

// Works on one trait at a time, and traits share fields: wanting a bow tie replaces a scarf or
// pearls. When two calls touch the same field, the later one wins.
void showTrait(SuspectLook& look, Trait trait, bool want) {
    // Wanting a value overwrites whatever the field held, but not wanting it clears the field only
    // if it holds that very value. With Fedora unwanted, a beret stays on and a fedora becomes
    // None.
    const auto setOrClear = [want](auto& field, auto value, auto none) {
        if (want) {
            field = value;
        } else if (field == value) {
            field = none;
        }
    };
    switch (trait) {
        case Trait::Fedora: setOrClear(look.hat, Hat::Fedora, Hat::None); break;
        case Trait::BowlerHat: setOrClear(look.hat, Hat::Bowler, Hat::None); break;
        case Trait::Beret: setOrClear(look.hat, Hat::Beret, Hat::None); break;
        case Trait::FlatCap: setOrClear(look.hat, Hat::FlatCap, Hat::None); break;
        case Trait::Glasses: setOrClear(look.eyewear, Eyewear::Glasses, Eyewear::None); break;
        case Trait::Monocle: setOrClear(look.eyewear, Eyewear::Monocle, Eyewear::None); break;
        case Trait::EyePatch: setOrClear(look.eyewear, Eyewear::EyePatch, Eyewear::None); break;
        case Trait::Moustache:
            // A beard already shows a moustache, so it is kept when one is wanted. When none is
            // wanted, the beard has to go too.
            if (want) {
                look.facialHair = look.facialHair == FacialHair::None ? FacialHair::Moustache : look.facialHair;
            } else {
                look.facialHair = FacialHair::None;
            }
            break;
        case Trait::Beard: setOrClear(look.facialHair, FacialHair::Beard, FacialHair::None); break;
        case Trait::RedScarf:
            if (want) {
                look.neckwear = Neckwear::Scarf;
                look.scarfColour = ScarfColour::Red;
            } else if (look.scarfColour == ScarfColour::Red) {
                look.scarfColour = ScarfColour::Blue;  // a scarf, maybe, but not a red one
            }
            break;
        case Trait::BowTie: setOrClear(look.neckwear, Neckwear::BowTie, Neckwear::None); break;
        case Trait::Necktie: setOrClear(look.neckwear, Neckwear::Necktie, Neckwear::None); break;
        case Trait::Pearls: setOrClear(look.neckwear, Neckwear::Pearls, Neckwear::None); break;
        case Trait::Earrings: look.earrings = want; break;
        case Trait::Flower: look.flower = want; break;
        case Trait::Gloves: look.gloves = want; break;
        case Trait::RedHair:
        case Trait::BlondeHair:
        case Trait::GreyHair: {
            const HairColour colour = trait == Trait::RedHair      ? HairColour::Red
                                      : trait == Trait::BlondeHair ? HairColour::Blonde
                                                                   : HairColour::Grey;
            // Hair colour shows only on a head with hair, so a bald suspect gets short hair along
            // with the colour. When the colour is unwanted, it turns to black, which none of these
            // three traits names.
            if (want) {
                look.hairColour = colour;
                if (look.hairStyle == HairStyle::Bald) {
                    look.hairStyle = HairStyle::Short;
                }
            } else if (look.hairColour == colour) {
                look.hairColour = colour == HairColour::Black ? HairColour::Brown : HairColour::Black;
            }
            break;
        }
        case Trait::Bald:
            // Baldness is seen only without a hat, so the hat comes off too. When it is unwanted,
            // a bald head gets short hair whether or not a hat covers it.
            if (want) {
                look.hairStyle = HairStyle::Bald;
                look.hat = Hat::None;
            } else if (look.hairStyle == HairStyle::Bald) {
                look.hairStyle = HairStyle::Short;
            }
            break;
        case Trait::CheckedCoat: setOrClear(look.coat, CoatPattern::Checked, CoatPattern::Plain); break;
        case Trait::Umbrella: setOrClear(look.carried, Carried::Umbrella, Carried::Nothing); break;
        case Trait::Briefcase: setOrClear(look.carried, Carried::Briefcase, Carried::Nothing); break;
    }
}

// Case numbers start at 1 and the table at 0, so case 21 reads index 20. Callers must stay within
// 1 to 21.
CaseClue clueOf(int caseNumber) {
    assert(caseNumber >= 1 && caseNumber <= 21);
    return kClues[static_cast<std::size_t>(caseNumber - 1)];
}

// Case 3, for example, gives "THE BURGLAR HAD A MOUSTACHE". The views are copied into strings so
// that they can be joined.
std::string clueSentence(int caseNumber) {
    const CaseClue clue = clueOf(caseNumber);
    return "THE " + std::string(clue.culprit) + " " + std::string(traitWords(clue.trait));
}

SuspectLook suspectOf(int caseNumber, Side side) {
    // Sides differ by 7 and cases by 1000003, so no two suspects share a seed. Changing any of
    // these numbers redraws the whole cast.
    Prng prng(0x5005EC7u + static_cast<std::uint64_t>(caseNumber) * 1000003u + (side == Side::Left ? 0u : 7u));
    SuspectLook look = randomLook(prng);
    look.facesRight = side == Side::Left;  // the two face each other across the line-up
    // Must come after the random draw, which may have given the trait to the wrong suspect or to
    // neither. In case 1 the right suspect gets the red scarf, and a red one drawn on the left
    // turns blue.
    showTrait(look, clueOf(caseNumber).trait, side == criminalSide(caseNumber));
    return look;
}

}  // namespace assetgen
