#include "assets/src/Readings.h"

#include <cassert>

namespace assetgen {

double Readings::next(const std::function<double()>& read) {
    if (!replaying_) {
        values_.push_back(read());
        return values_.back();
    }
    // A replay that asks for more than was read took another turn than the recording did.
    assert(next_ < values_.size() && "Readings::number: the replay reads more than the recording did");
    return values_[next_++];
}

double Readings::number(const std::function<double()>& read) { return next(read); }

Colour Readings::colour(const std::function<Colour()>& read) {
    // Read once while recording; its channels are kept one after another.
    Colour value;
    if (!replaying_) {
        value = read();
    }
    value.r = next([&] { return value.r; });
    value.g = next([&] { return value.g; });
    value.b = next([&] { return value.b; });
    value.a = next([&] { return value.a; });
    return value;
}

void Readings::replay() {
    replaying_ = true;
    next_ = 0;
}

}  // namespace assetgen
