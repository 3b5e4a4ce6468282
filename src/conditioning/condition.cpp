#include "conditioning/condition.hpp"

#include <cmath>

#include "conditioning/rc.hpp"
#include "conditioning/rfill.hpp"
#include "text/fixed_form.hpp"

namespace tolvek {
namespace {

bool has_value(const Series& s, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i) {
        if (!needs_filling(s[i])) return true;
    }
    return false;
}

}  // namespace

void fill_gaps(Grid& g, Console& con) {
    if (!(has_value(g.dlat, g.n) && has_value(g.dlon, g.n) && has_value(g.dh, g.n))) {
        con.warning("the window holds no INS-GPS difference; the INS track is written uncorrected");
    }
    std::int32_t nfill = 0;
    std::int32_t maxgap = 0;
    for (Series* s : {&g.dlat, &g.dlon, &g.dh, &g.coslat}) rfill(*s, g.n, nfill, maxgap);
    if (nfill <= 0) return;
    char line[80];
    char* p = put_text(line, "no of interpolated values in gps file:");
    p = put_integer(p, nfill, 6);
    p = put_text(p, ", max gap:");
    p = put_integer(p, maxgap, 5);
    p = put_text(p, " sec");
    con.line({line, static_cast<std::size_t>(p - line)});
}

namespace {

// rc() forms its coefficients from 1/(2 tau) (tau in seconds, one-second
// steps). A time constant so small that this overflows (a subnormal one, below
// about 2.8e-309 s) makes them NaN, and with them every smoothed value.
bool coefficients_finite(double tau) {
    const double q = 1.0 / (tau + tau);
    return std::isfinite((1.0 - q) / (1.0 + q)) && std::isfinite(q / (1.0 + q));
}

// One series forward, then backward, through the grid's work series.
void smooth_series(Grid& g, Series& s, double tau) {
    rc(g.n, s, g.work, tau, 1.0, 1, 1);
    rc(g.n, g.work, s, tau, 1.0, 1, -1);
}

}  // namespace

void smooth(Grid& g, double tau, double tau_up, Console& con) {
    const bool horizontal = tau > 0.0, up = tau_up > 0.0;
    if (g.n >= 2 &&
        ((horizontal && !coefficients_finite(tau)) || (up && !coefficients_finite(tau_up)))) {
        con.warning(
            "the time constant is too small for the smoothing filter (its coefficients are not "
            "finite): the smoothing produced no finite value, so the differences and the draped "
            "track are written as asterisks");
    }
    if (horizontal) {
        smooth_series(g, g.dlat, tau);
        smooth_series(g, g.dlon, tau);
    }
    if (up) smooth_series(g, g.dh, tau_up);
}

void condition(Grid& g, double tau, Console& con) {
    fill_gaps(g, con);
    smooth(g, tau, tau, con);
}

}  // namespace tolvek
