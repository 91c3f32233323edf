#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "assets/src/Canvas.h"
#include "assets/src/Cases.h"
#include "assets/src/Evidence.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace assetgen {

namespace {

// Piece `piece` cut from the whole picture, in its own picture box: the pixels are the whole
// picture's own, so the placed pieces join up without a seam. The cut runs between window
// points, so at any density a piece owns whole points and the pieces still join.
void writePlacedPiece(const PackFolder& pack, const EvidenceLayout& layout, Canvas& whole, int piece,
                      const std::string& file) {
    const PixelBox& box = layout.pieceBoxes[static_cast<std::size_t>(piece)];
    const int d = whole.scale();
    Canvas cut(box.width, box.height, d);
    std::uint32_t* out = cut.pixels();
    const std::uint32_t* in = whole.pixels();
    for (int row = 0; row < cut.pixelHeight(); ++row) {
        for (int column = 0; column < cut.pixelWidth(); ++column) {
            // Window pixels at the density, from the window's top left corner.
            const int x = box.left * d + column;
            const int y = box.top * d + row;
            const int wx = x - layout.whole.left * d;
            const int wy = y - layout.whole.top * d;
            if (wx < 0 || wy < 0 || wx >= whole.pixelWidth() || wy >= whole.pixelHeight() ||
                pieceAt(layout, x / d, y / d) != piece) {
                continue;
            }
            out[static_cast<std::ptrdiff_t>(row) * cut.stridePixels() + column] =
                in[static_cast<std::ptrdiff_t>(wy) * whole.stridePixels() + wx];
        }
    }
    cut.markDirty();
    cut.save(pack.file(file));
}

// Piece `piece` as it lies loose (see LoosePiece): the evidence drawn again at the loose
// scale, so it is as sharp as the placed piece, and cut along the same tears, which get the
// pale fibres of ripped paper, two of the loose picture's points wide at any scale.
void writeLoosePiece(const PackFolder& pack, const EvidenceLayout& layout, int piece, const std::string& file) {
    const int d = pack.density();
    const LoosePiece& loose = layout.loosePieces[static_cast<std::size_t>(piece)];
    const double cutX = loose.cut.left + loose.cut.width / 2.0;
    const double cutY = loose.cut.top + loose.cut.height / 2.0;
    // The window point, in window pixels, that the loose picture shows at its point (column, row).
    const auto windowPoint = [&](double column, double row) {
        return std::pair{cutX + (column - loose.width / 2.0) / loose.scale,
                         cutY + (row - loose.height / 2.0) / loose.scale};
    };
    const PixelBox& whole = layout.whole;
    // Which piece owns the loose picture's pixel (column, row) at the density: the owner of the
    // window point under its centre, so the loose outline is the placed one's seen through the
    // scale; -1 off the whole picture.
    const auto owner = [&](int column, int row) {
        const auto [px, py] = windowPoint((column + 0.5) / d, (row + 0.5) / d);
        const int x = static_cast<int>(std::floor(px));
        const int y = static_cast<int>(std::floor(py));
        if (x < whole.left || y < whole.top || x >= whole.left + whole.width || y >= whole.top + whole.height) {
            return -1;
        }
        return pieceAt(layout, x, y);
    };

    Canvas canvas(loose.width, loose.height, d);
    cairo_t* cr = canvas.cr();
    const auto [originX, originY] = windowPoint(0.0, 0.0);
    cairo_save(cr);
    cairo_scale(cr, loose.scale, loose.scale);
    cairo_translate(cr, whole.left - originX, whole.top - originY);
    drawEvidence(cr, layout.caseNumber);
    cairo_restore(cr);

    std::uint32_t* pixels = canvas.pixels();
    for (int row = 0; row < canvas.pixelHeight(); ++row) {
        for (int column = 0; column < canvas.pixelWidth(); ++column) {
            std::uint32_t& word = pixels[static_cast<std::ptrdiff_t>(row) * canvas.stridePixels() + column];
            if (owner(column, row) != piece) {
                word = 0;
                continue;
            }
            bool tear = false;
            for (int step = 1; step <= 2 * d; ++step) {
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int neighbour = owner(column + dx * step, row + dy * step);
                    tear = tear || (neighbour >= 0 && neighbour != piece);
                }
            }
            if (tear && (word >> 24) != 0) {
                // Half way to white paper, keeping the pixel's opacity.
                const std::uint32_t a = word >> 24;
                const auto towards = [a](std::uint32_t c) { return (c + a) / 2u; };
                word = a << 24 | towards((word >> 16) & 0xFFu) << 16 | towards((word >> 8) & 0xFFu) << 8 |
                       towards(word & 0xFFu);
            }
        }
    }
    canvas.markDirty();
    canvas.save(pack.file(file));
}

// The shadow of the finished picture, laid where the game shows it: a soft dark silhouette with
// the tears drawn in pale lines, so the player sees where each piece belongs.
void writeShadow(const PackFolder& pack, const EvidenceLayout& layout, Canvas& whole) {
    const PixelBox& box = layout.shadow;
    const int d = whole.scale();
    Canvas shadow(box.width, box.height, d);
    cairo_t* cr = shadow.cr();
    const double offsetX = layout.whole.left - box.left;
    const double offsetY = layout.whole.top - box.top;
    for (int ring = 0; ring < 3; ++ring) {
        const double reach = 2.0 + ring * 2.5;
        for (int step = 0; step < 8; ++step) {
            const double a = step * kPi / 4.0;
            setColour(cr, withAlpha(colours::kBlack, 0.07));
            cairo_mask_surface(cr, whole.surface(), offsetX + reach * std::cos(a), offsetY + reach * std::sin(a));
        }
    }
    setColour(cr, withAlpha(colours::kBlack, 0.45));
    cairo_mask_surface(cr, whole.surface(), offsetX, offsetY);
    std::uint32_t* out = shadow.pixels();
    const std::uint32_t* in = whole.pixels();
    // The tears are a point wide at any density: every pixel of a window point beside a cut.
    for (int wy = 0; wy < whole.pixelHeight(); ++wy) {
        for (int wx = 0; wx < whole.pixelWidth(); ++wx) {
            const int x = layout.whole.left + wx / d;
            const int y = layout.whole.top + wy / d;
            const std::uint32_t alpha = in[static_cast<std::ptrdiff_t>(wy) * whole.stridePixels() + wx] >> 24;
            const int piece = pieceAt(layout, x, y);
            const bool tear = piece != pieceAt(layout, x + 1, y) || piece != pieceAt(layout, x, y + 1);
            if (alpha < 128 || !tear) {
                continue;
            }
            const std::ptrdiff_t at =
                static_cast<std::ptrdiff_t>((layout.whole.top - box.top) * d + wy) * shadow.stridePixels() +
                (layout.whole.left - box.left) * d + wx;
            out[at] = 0xC8C8C8C8u;  // pale grey, 78% opaque, premultiplied
        }
    }
    shadow.markDirty();
    shadow.save(pack.file(numbered("PuzzleShadow", layout.caseNumber, ".png")));
}

}  // namespace

void writePuzzleArt(const PackFolder& pack) {
    for (const PuzzleCase& puzzle : kPuzzleCases) {
        const EvidenceLayout layout = evidenceLayout(puzzle.caseNumber);
        const std::unique_ptr<Canvas> whole = paintEvidence(puzzle.caseNumber, pack.density());
        for (int piece = 0; piece < layout.pieces; ++piece) {
            const std::string suffix = "Part" + std::to_string(piece + 1) + ".png";
            writePlacedPiece(pack, layout, *whole, piece, numbered("Puzzle", puzzle.caseNumber, suffix));
            writeLoosePiece(pack, layout, piece, numbered("PuzzleItem", puzzle.caseNumber, suffix));
        }
        if (puzzle.hasShadow) {
            writeShadow(pack, layout, *whole);
        }
    }
}

}  // namespace assetgen
