/*
 * Hands out one function-local SideData, built on the first call and kept for the whole run.
 */
#include "model/station.h"

namespace pralvex {

SideData& stationSide() {
    static SideData side;
    return side;
}

} // namespace pralvex
