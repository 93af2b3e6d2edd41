#include "silhouette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelikor {

namespace {

// The stage camera looks down the field by 440 of 4096 units a turn.
constexpr double Pitch = 440.0 / 4096.0 * 2.0 * std::numbers::pi;

struct Flat {
    double u, w;  // right, up on the screen
};

Flat project(const Vec3& v) {
    // Heading 2048 turns x and y around; then the camera's pitch.
    double x = -v.x, y = -v.y, z = v.z;
    return {-y, x * std::sin(Pitch) + z * std::cos(Pitch)};
}

// Inside a convex polygon of either winding, edges included.
bool inside(const std::vector<Flat>& p, double u, double w) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const Flat& a = p[i];
        const Flat& b = p[(i + 1) % p.size()];
        double c = (b.u - a.u) * (w - a.w) - (b.w - a.w) * (u - a.u);
        int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

bool isKind(int k) { return k == ModelTk2 || (k >= ModelFil && k <= ModelCa6); }

// Kinds not told apart by shape: a family's forms, the item carrier and
// its plain TK, the mirrored arm pairs.
int family(int k) {
    // The third boss's parts come form by form: SK1A, SK2A, SK3A, SK1B, ...
    if (k >= ModelSk1a && k <= ModelSk3d) return ModelSk1a + (k - ModelSk1a) % 3;
    if (k == ModelTk2) return ModelTk;
    if (k == ModelCa3) return ModelCa2;
    if (k == ModelCa5) return ModelCa4;
    return k;
}

}  // namespace

Silhouette silhouetteOf(const Model& m) {
    Silhouette s{};
    if (m.vertexCount <= 0) return s;
    std::vector<Flat> flat(size_t(m.vertexCount));
    for (int i = 0; i < m.vertexCount; i++) flat[size_t(i)] = project(m.vertices[i]);
    double u0 = flat[0].u, u1 = u0, w0 = flat[0].w, w1 = w0;
    for (const Flat& f : flat) {
        u0 = std::min(u0, f.u), u1 = std::max(u1, f.u);
        w0 = std::min(w0, f.w), w1 = std::max(w1, f.w);
    }
    double side = std::max(u1 - u0, w1 - w0);
    if (side <= 0) return s;
    double scale = SilhouetteSize / side;
    double cu = (u0 + u1) / 2, cw = (w0 + w1) / 2;
    std::vector<Flat> polygon;
    for (int f = 0; f < m.faceCount; f++) {
        const Face& face = m.faces[f];
        polygon.clear();
        double pu0 = 1e30, pu1 = -1e30, pw0 = 1e30, pw1 = -1e30;
        for (int c = 0; c < face.vertexCount; c++) {
            const Flat& v = flat[size_t(face.indices[c])];
            // Pixel units, row 0 at the top.
            Flat p{(v.u - cu) * scale + SilhouetteSize / 2.0, SilhouetteSize / 2.0 - (v.w - cw) * scale};
            polygon.push_back(p);
            pu0 = std::min(pu0, p.u), pu1 = std::max(pu1, p.u);
            pw0 = std::min(pw0, p.w), pw1 = std::max(pw1, p.w);
        }
        int x0 = std::max(0, int(std::floor(pu0))), x1 = std::min(SilhouetteSize - 1, int(std::ceil(pu1)));
        int y0 = std::max(0, int(std::floor(pw0))), y1 = std::min(SilhouetteSize - 1, int(std::ceil(pw1)));
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if (inside(polygon, x + 0.5, y + 0.5)) s[size_t(y * SilhouetteSize + x)] = 1;
    }
    return s;
}

double overlap(const Silhouette& a, const Silhouette& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); i++) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 0.0;
}

std::vector<OverlapPair> kindOverlaps(const Model* table) {
    std::vector<int> kinds;
    for (int k = 0; k < NamedModelCount; k++)
        if (isKind(k)) kinds.push_back(k);
    std::vector<Silhouette> shapes;
    for (int k : kinds) shapes.push_back(silhouetteOf(table[k]));
    std::vector<OverlapPair> pairs;
    for (size_t i = 0; i < kinds.size(); i++)
        for (size_t j = i + 1; j < kinds.size(); j++)
            if (family(kinds[i]) != family(kinds[j]))
                pairs.push_back({kinds[i], kinds[j], overlap(shapes[i], shapes[j])});
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const OverlapPair& a, const OverlapPair& b) { return a.overlap > b.overlap; });
    return pairs;
}

}  // namespace pelikor
