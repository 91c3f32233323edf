#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "assets/src/Colour.h"

namespace assetgen {

// What a drawing read off its own pixels to decide how to go on (the colour under the spot a
// thing is laid on, how busy a spot already looks), in the order it read them. The drawing made
// at density 1 records its readings; made again at another density it replays them instead of
// reading its own pixels, so it takes every decision the first one took, draws the same things
// in the same places and comes out the same drawing, only sharper.
class Readings {
public:
    // While recording, reads with `read` and keeps the value; while replaying, gives back the
    // next value kept and does not read.
    double number(const std::function<double()>& read);
    Colour colour(const std::function<Colour()>& read);

    // From now on gives back the readings kept, from the first one.
    void replay();
    bool replaying() const { return replaying_; }

private:
    double next(const std::function<double()>& read);

    std::vector<double> values_;
    std::size_t next_ = 0;  // the next value a replay gives back
    bool replaying_ = false;
};

}  // namespace assetgen
