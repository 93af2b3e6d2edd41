// The kernel is a table of phases built once: ResampleTaps taps each,
// normalised to unit gain so a steady level passes unchanged. Its pass band
// ends at 0.45 of the source rate; with 32 taps and a Kaiser window of
// beta 7 everything from the source's Nyquist frequency up is some 60 dB
// down, which leaves the images of the sounds' content out of the mix.
#include "platform/audio/resampler.h"

#include <cmath>
#include <cstddef>

namespace plat {

namespace {

constexpr int HalfTaps = 16;
constexpr int ResampleTaps = 2 * HalfTaps;
constexpr int PhaseBits = 9;
constexpr int Phases = 1 << PhaseBits;
constexpr double Cutoff = 0.45;  // of the source rate
constexpr double KaiserBeta = 7.0;

// Zeroth-order modified Bessel function, by its series.
double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 32; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

struct Kernel {
    // taps[p][j] weighs sample (a - HalfTaps + 1 + j) at fraction p / Phases.
    float taps[Phases + 1][ResampleTaps];

    Kernel() {
        const double pi = 3.14159265358979323846;
        for (int p = 0; p <= Phases; ++p) {
            double frac = double(p) / Phases, sum = 0;
            double row[ResampleTaps];
            for (int j = 0; j < ResampleTaps; ++j) {
                double t = double(j - HalfTaps + 1) - frac;  // distance from the read point
                double x = 2 * Cutoff * t;
                double sinc = x == 0 ? 1 : std::sin(pi * x) / (pi * x);
                double w = t / HalfTaps;
                double window =
                    std::fabs(w) >= 1 ? 0 : besselI0(KaiserBeta * std::sqrt(1 - w * w)) / besselI0(KaiserBeta);
                row[j] = sinc * window;
                sum += row[j];
            }
            for (int j = 0; j < ResampleTaps; ++j) taps[p][j] = float(row[j] / sum);
        }
    }
};

const Kernel& kernel() {
    static const Kernel k;
    return k;
}

}  // namespace

float resampleAt(const std::vector<int16_t>& pcm, uint64_t position) {
    const size_t count = pcm.size();
    const size_t a = size_t(position >> 32);
    const uint32_t frac = uint32_t(position);
    // Nearest phase: the table is fine enough that the step between two is
    // well under the images.
    const uint32_t phase = (frac + (1u << (31 - PhaseBits))) >> (32 - PhaseBits);
    const float* taps = kernel().taps[phase];
    // Summed as differences from the sample at the read point, so a steady
    // level comes out exactly and silence stays silent.
    const float centre = pcm[a < count ? a : count - 1];
    float sum = 0;
    const ptrdiff_t first = ptrdiff_t(a) - HalfTaps + 1;
    if (first >= 0 && size_t(first) + ResampleTaps <= count) {
        const int16_t* x = pcm.data() + first;
        for (int j = 0; j < ResampleTaps; ++j) sum += taps[j] * (float(x[j]) - centre);
        return centre + sum;
    }
    for (int j = 0; j < ResampleTaps; ++j) {
        ptrdiff_t i = first + j;
        if (i < 0) i = 0;
        if (size_t(i) >= count) i = ptrdiff_t(count) - 1;
        sum += taps[j] * (float(pcm[size_t(i)]) - centre);
    }
    return centre + sum;
}

}  // namespace plat
