#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// The suspects of every case, described part by part, and the clue that points at the guilty
// one. The portraits are drawn from these descriptions and the clue cards are written from the
// clues, so what the card says is what the picture shows.

enum class Hat { None, Fedora, Bowler, Beret, FlatCap, PoliceCap };
enum class Eyewear { None, Glasses, Monocle, EyePatch };
enum class FacialHair { None, Moustache, Beard };  // a beard is drawn with its moustache
enum class Neckwear { None, Necktie, BowTie, Scarf, Pearls };
enum class ScarfColour { Red, Blue, Green, Yellow };
enum class HairStyle { Short, Long, Bun, Curly, Slick, Bald };
enum class HairColour { Black, Brown, Blonde, Red, Grey };
enum class CoatPattern { Plain, Striped, Checked };
enum class FaceShape { Round, Long, Square };
enum class Carried { Nothing, Umbrella, Briefcase, Cane };

struct SuspectLook {
    int skin = 0;        // 0..4, light to dark
    int coatColour = 0;  // 0..7
    FaceShape face = FaceShape::Round;
    HairStyle hairStyle = HairStyle::Short;
    HairColour hairColour = HairColour::Brown;
    Hat hat = Hat::None;
    Eyewear eyewear = Eyewear::None;
    FacialHair facialHair = FacialHair::None;
    Neckwear neckwear = Neckwear::None;
    ScarfColour scarfColour = ScarfColour::Blue;
    CoatPattern coat = CoatPattern::Plain;
    Carried carried = Carried::Nothing;
    bool earrings = false;
    bool flower = false;  // in the buttonhole
    bool gloves = false;
    bool facesRight = true;

    bool operator==(const SuspectLook&) const = default;
};

inline constexpr int kSkinTones = 5;
inline constexpr int kCoatColours = 8;

// What a witness or a clue can say about how someone looked.
enum class Trait {
    Fedora,
    BowlerHat,
    Beret,
    FlatCap,
    Glasses,
    Monocle,
    EyePatch,
    Moustache,
    Beard,
    RedScarf,
    BowTie,
    Necktie,
    Pearls,
    Earrings,
    Flower,
    Gloves,
    RedHair,
    BlondeHair,
    GreyHair,
    Bald,
    CheckedCoat,
    Umbrella,
    Briefcase,
};
inline constexpr int kTraitCount = 23;

// Whether the trait can be seen on someone who looks like this.
bool hasTrait(const SuspectLook& look, Trait trait);

// The words for it after "the thief ...", in capitals: "WORE A RED SCARF".
std::string_view traitWords(Trait trait);

enum class Side { Left, Right };

// The left suspect is the criminal in even cases, the right one in odd cases: the game's rule.
Side criminalSide(int caseNumber);

struct CaseClue {
    Trait trait;
    std::string_view culprit;  // "THIEF", "FORGER"...
};

CaseClue clueOf(int caseNumber);

// The whole sentence on the clue card: "THE THIEF WORE A RED SCARF".
std::string clueSentence(int caseNumber);

// Changes the look just enough that it shows the trait (want) or does not.
void showTrait(SuspectLook& look, Trait trait, bool want);

// The suspect on one side of case 1..21.
SuspectLook suspectOf(int caseNumber, Side side);

}  // namespace assetgen
