// pelikor-model-compiler: turns resources/models (Wavefront OBJ with a
// material library, one file per model, listed in table.txt) into the
// engine's static model table as C++ source, and table.txt alone into the
// header of model numbers, counts and names. Fails the build with a clear
// message when a model breaks the engine's limits or a stated fact.
//
//   pelikor-model-compiler [--strict] MODEL_DIR OUTPUT.cpp
//   pelikor-model-compiler --ids MODEL_DIR OUTPUT.h
//
// --strict holds the models not yet designed for their cues to them too.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model_facts.h"
#include "model_list.h"

namespace modelc {

// The limits are inclusive: checkFaces compares with "more than", so a model of exactly 5000
// passes. Its messages spell the number out, so a changed limit needs changed texts too.
constexpr int MaxVertices = 5000;
constexpr int MaxFaces = 5000;

// Geometry is worked out in double; coordinates go back to float for the table, and checkFaces and
// cueShows widen those stored floats again.
struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(V3 a) { return std::sqrt(dot(a, a)); }

// The channels are whole numbers from 0 to 255, already clamped by channel(). The specular value
// is kept as read, without a clamp.
struct Mat {
    std::string name;
    int r = 0, g = 0, b = 0;
    double specular = 0;
};
// Corners are zero-based positions in the model's vertex arrays. The material is a position in
// M::materials, or -1 when no known usemtl came first. The normal stays zero until checkFaces has
// found a face with area, and the line number serves the error messages.
struct F {
    int material;
    std::vector<int> idx;
    V3 normal{0, 0, 0};
    int line;
};
// The three coordinate arrays run in parallel: vertex i is vx[i], vy[i], vz[i]. Materials keep the
// order of their newmtl statements, because faces, the stated facts and the written table refer to
// them by position.
struct M {
    std::string name;
    std::vector<float> vx, vy, vz;  // as stored in the table
    std::vector<F> faces;
    std::vector<Mat> materials;
    // The exact distance of the farthest vertex from the origin, which also scales the tolerances
    // in checkFaces. The float after it is the one that goes into the table.
    double radius = 0;
    float storedRadius = 0;
};

// The shared tally that decides the exit status. fail() adds to it without stopping, so one run
// can report many problems; main tests it between stages before going on.
int errors = 0;

void fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: error: %s\n", where.c_str(), what.c_str());
    errors++;
}

// Leaves the error count alone, so a model with warnings still gets written.
void warn(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), what.c_str());
}

// Carriage returns count as blanks, so files with Windows line ends read the same. A string of
// blanks gives an empty one, and the npos test must come before substr for that.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 and so 128, 1.7 becomes 255,
// -0.2 becomes 0.
int channel(double v) { return int(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); }

// Appends to the model's list, so a second mtllib continues the numbering of the first. Statements
// other than newmtl, Kd and Ks are passed over silently, unlike in readObj. The caller ignores the
// result; a failure counts through fail().
bool readMtl(const std::string& path, M& m) {
    std::ifstream in(path);
    if (!in) {
        fail(path, "cannot open the material library");
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        n++;
        std::istringstream ls(line);
        std::string key;
        if (!(ls >> key) || key[0] == '#') continue;
        std::string where = path + ":" + std::to_string(n);
        if (key == "newmtl") {
            Mat mat;
            ls >> mat.name;
            m.materials.push_back(mat);
        } else if (key == "Kd" || key == "Ks") {
            double a, b, c;
            // Colours belong to the latest newmtl, so one must have come before. The emptiness
            // test stands first because back() on an empty list is undefined.
            if (m.materials.empty() || !(ls >> a >> b >> c)) {
                fail(where, key + " needs a material and three values");
                continue;
            }
            if (key == "Kd") {
                m.materials.back().r = channel(a);
                m.materials.back().g = channel(b);
                m.materials.back().b = channel(c);
            } else {
                // Three values must parse, but the first alone is kept: "Ks 0.3 0.5 0.7" stores
                // 0.3.
                m.materials.back().specular = a;
            }
        }
    }
    return true;
}

// With duplicate names the first material wins. An unknown name gives -1, which readObj reports.
int materialIndex(const M& m, const std::string& name) {
    for (size_t i = 0; i < m.materials.size(); i++)
        if (m.materials[i].name == name) return int(i);
    return -1;
}

// Vertices gather in double while the file is read and turn into stored floats after the loop,
// when the radius is measured. Corner numbers are not checked against the vertex count here;
// checkFaces does that once the whole file is in. A usemtl is looked up on the spot, so its mtllib
// must stand above it.
bool readObj(const std::string& dir, const std::string& name, M& m) {
    std::string path = dir + "/" + name + ".obj";
    std::ifstream in(path);
    if (!in) {
        fail(path, "cannot open the model");
        return false;
    }
    m.name = name;
    std::string line;
    int n = 0, material = -1;
    // Negative means no radius was stated. If several comments state one, the last counts.
    double statedRadius = -1;
    std::vector<V3> v;
    while (std::getline(in, line)) {
        n++;
        std::string where = path + ":" + std::to_string(n);
        std::string t = trim(line);
        if (t.empty()) continue;
        if (t[0] == '#') {
            double r;
            // Blanks in the pattern match runs of blanks or none, so "#radius 12.5" counts as
            // well. A comment without a number there is just a comment.
            if (std::sscanf(t.c_str(), "# radius %lf", &r) == 1) statedRadius = r;
            continue;
        }
        std::istringstream ls(t);
        std::string key;
        ls >> key;
        if (key == "v") {
            V3 p;
            if (!(ls >> p.x >> p.y >> p.z)) {
                fail(where, "a vertex needs three coordinates");
                // The bad vertex is left out, which shifts the numbers of later ones. That does no
                // harm to the table, since the error already keeps it from being written.
                continue;
            }
            v.push_back(p);
        } else if (key == "mtllib") {
            std::string lib;
            ls >> lib;
            readMtl(dir + "/" + lib, m);
        } else if (key == "usemtl") {
            std::string mat;
            ls >> mat;
            // An unknown name leaves -1 behind, so the faces that follow are reported too, until a
            // known usemtl.
            material = materialIndex(m, mat);
            if (material < 0) fail(where, "unknown material '" + mat + "'");
        } else if (key == "f") {
            F f;
            f.material = material;
            f.line = n;
            std::string tok;
            while (ls >> tok) {
                int i = std::atoi(tok.c_str());  // v, v/t, v/t/n and v//n all start with v
                // Negative numbers count back from the latest vertex: after 10 vertices, -1
                // becomes 10 and is stored as 9. A token that is no number reads as 0 and is
                // stored as -1, which checkFaces rejects.
                if (i < 0) i = int(v.size()) + 1 + i;
                f.idx.push_back(i - 1);
            }
            if (material < 0) fail(where, "a face before any usemtl");
            m.faces.push_back(f);
        } else if (key == "o" || key == "g" || key == "s" || key == "vn" || key == "vt") {
            // Grouping, smoothing and file normals mean nothing to flat faces.
        } else {
            fail(where, "unknown statement '" + key + "'");
        }
    }
    for (const V3& p : v) {
        m.vx.push_back(float(p.x));
        m.vy.push_back(float(p.y));
        m.vz.push_back(float(p.z));
    }
    for (size_t i = 0; i < v.size(); i++) {
        // The radius is measured on the stored floats, so the renderer's
        // sphere really holds every vertex.
        double d = std::sqrt(double(m.vx[i]) * m.vx[i] + double(m.vy[i]) * m.vy[i] + double(m.vz[i]) * m.vz[i]);
        if (d > m.radius) m.radius = d;
    }
    float stored = float(m.radius);
    // Rounding to float can land just below the exact distance. One step up to the next float
    // makes the sphere hold the farthest vertex again; 1e30 merely gives the direction of the
    // step.
    if (double(stored) < m.radius) stored = std::nextafter(stored, 1e30f);
    // A stated radius may exceed the measured one and then replaces it: with the farthest vertex
    // at 100, "# radius 120" stores 120, while "# radius 90" is an error.
    if (statedRadius >= 0) {
        if (statedRadius < m.radius)
            fail(path, "stated radius " + std::to_string(statedRadius) + " is below the farthest vertex at " +
                           std::to_string(m.radius));
        else
            stored = float(statedRadius);
    }
    m.storedRadius = stored;
    return true;
}

// Checks the shape of the faces and fills in their normals, which checkFacts, cueShows and write
// rely on, so it has to run before them. A face that fails early keeps a zero normal, but the
// error stops main before those steps.
void checkFaces(M& m, const std::string& path) {
    if (int(m.vx.size()) > MaxVertices) fail(path, "more than 5000 vertices");
    if (int(m.faces.size()) > MaxFaces) fail(path, "more than 5000 faces");
    if (m.materials.empty()) fail(path, "no materials");
    // Tolerances grow with the model, so small and large ones are judged alike. A model without
    // extent uses 1 to keep them above zero.
    double size = m.radius > 0 ? m.radius : 1.0;
    for (F& f : m.faces) {
        std::string where = path + ":" + std::to_string(f.line);
        int n = int(f.idx.size());
        if (n < 3 || n > 8) {
            fail(where, "a face needs 3 to 8 corners, this one has " + std::to_string(n));
            continue;
        }
        // Corner numbers must be proven before the next step uses them to index the vertex arrays.
        bool inRange = true;
        for (int i : f.idx)
            if (i < 0 || i >= int(m.vx.size())) inRange = false;
        if (!inRange) {
            fail(where, "a vertex index out of range");
            continue;
        }
        std::vector<V3> p;
        for (int i : f.idx) p.push_back({m.vx[i], m.vy[i], m.vz[i]});
        // Newell's normal: the winding, counter-clockwise seen from outside.
        V3 nn = {0, 0, 0};
        // Sums over the edges, the last one wrapping to the first corner. The length is twice the
        // area: the unit square (0,0), (1,0), (1,1), (0,1) at z 0 gives (0, 0, 2), so area 1 and a
        // normal along +z. The reversed order gives -z.
        for (int i = 0; i < n; i++) {
            V3 a = p[i], b = p[(i + 1) % n];
            nn.x += (a.y - b.y) * (a.z + b.z);
            nn.y += (a.z - b.z) * (a.x + b.x);
            nn.z += (a.x - b.x) * (a.y + b.y);
        }
        double len = length(nn);
        // The bound uses the size squared because it is compared with an area. It also keeps the
        // division below away from zero.
        if (len < 1e-12 * size * size) {
            fail(where, "a face with no area");
            continue;
        }
        f.normal = {nn.x / len, nn.y / len, nn.z / len};
        double tolerance = 1e-4 * size;
        // The plane goes through the first corner, and the others may lie off it by the tolerance:
        // 0.01 for a model of radius 100.
        double offset = dot(f.normal, p[0]);
        for (int i = 1; i < n; i++)
            if (std::fabs(dot(f.normal, p[i]) - offset) > tolerance) {
                fail(where, "a face that is not planar");
                break;
            }
        for (int i = 0; i < n; i++) {
            V3 e0 = p[(i + 1) % n] - p[i], e1 = p[(i + 2) % n] - p[(i + 1) % n];
            // At a convex corner the cross product of the two edges points along the normal; a
            // corner bending inward gives a negative value. Corners on a straight line give zero
            // and pass. The slack is multiplied by size again because the product has the scale of
            // an area.
            if (dot(cross(e0, e1), f.normal) < -tolerance * size) {
                fail(where, "a face that is not convex");
                break;
            }
        }
        // write() indexes the materials with this number unchecked and depends on this test.
        if (f.material < 0 || f.material >= int(m.materials.size())) fail(where, "a material index out of range");
    }
}

// The pointer leads into the vector, so it holds as long as the vector is not resized. An unlisted
// name gives null, which callers either report or take as nothing to check.
const M* find(const std::vector<M>& models, const char* name) {
    for (const M& m : models)
        if (m.name == name) return &m;
    return nullptr;
}

double extentX(const M& m) {
    if (m.vx.empty()) return 0;
    double lo = m.vx[0], hi = m.vx[0];
    for (float x : m.vx) {
        lo = std::fmin(lo, x);
        hi = std::fmax(hi, x);
    }
    return hi - lo;
}

// Compares the finished models with the tables in model_facts.h. It indexes faces and uses normals
// without checking them again, so main calls it after a clean checkFaces run. Models named in the
// count, colour and rewrite tables must exist; the panel, SHOT, MODEL63 and missile checks are
// skipped when theirs is absent.
void checkFacts(const std::vector<M>& models) {
    for (const CountFact& fact : countFacts) {
        const M* m = find(models, fact.name);
        if (!m) {
            fail(fact.name, "a stated model is missing from table.txt");
            continue;
        }
        // A negative stated count means that nothing is stated, and the check passes.
        auto check = [&](const char* what, int stated, int actual) {
            if (stated >= 0 && stated != actual)
                fail(fact.name,
                     std::string(what) + ": " + std::to_string(actual) + ", stated " + std::to_string(stated));
        };
        check("vertices", fact.vertices, int(m->vx.size()));
        check("faces", fact.faces, int(m->faces.size()));
        check("materials", fact.materials, int(m->materials.size()));
        if (fact.radius >= 0 && std::fabs(m->storedRadius - fact.radius) > fact.radiusTolerance)
            fail(fact.name, "radius " + std::to_string(m->storedRadius) + ", stated " + std::to_string(fact.radius));
    }
    for (const ColourFact& fact : colourFacts) {
        const M* m = find(models, fact.name);
        if (!m || fact.material >= int(m->materials.size())) {
            fail(fact.name, "a stated material is missing");
            continue;
        }
        const Mat& c = m->materials[fact.material];
        bool ok = true;
        // Exact facts compare the three channels; the other tones accept a range. (220, 120, 40)
        // passes as orange but not as red, since its green is above 64.
        switch (fact.tone) {
        case ToneExact: ok = c.r == fact.red && c.g == fact.green && c.b == fact.blue; break;
        case ToneRed: ok = c.r >= 128 && c.g <= 64 && c.b <= 64; break;
        case ToneOrange: ok = c.r >= 200 && c.g >= 80 && c.g <= 200 && c.b <= 80; break;
        case ToneWhite: ok = c.r >= 200 && c.g >= 200 && c.b >= 200; break;
        }
        if (!ok)
            fail(fact.name, "material " + std::to_string(fact.material) + " is (" + std::to_string(c.r) + ", " +
                                std::to_string(c.g) + ", " + std::to_string(c.b) + "), not the stated colour");
    }
    for (const char* name : panelNames) {
        const M* m = find(models, name);
        if (m && (m->vx.size() < 12 || m->vx.size() > 20)) fail(name, "an item panel has 12 to 20 vertices");
    }
    // The shot is one flat quad, two-sided: its two faces share the corners
    // in opposite windings.
    if (const M* m = find(models, "SHOT")) {
        // The counts are tested first so that faces 0 and 1 exist when read. Opposite windings
        // show as opposite unit normals; a dot product below -0.999 allows them to be about 2.5
        // degrees off.
        bool ok = m->faces.size() == 2 && m->faces[0].idx.size() == 4 && m->faces[1].idx.size() == 4 &&
                  dot(m->faces[0].normal, m->faces[1].normal) < -0.999;
        if (!ok) fail("SHOT", "the shot is a flat two-sided quad");
    }
    // The opening stretches the streak along x alone: its plane must hold
    // the x direction, and vertices 0, 1 lead while 2, 3 trail.
    if (const M* m = find(models, "MODEL63")) {
        bool ok = m->vx.size() == 4 && m->vx[0] > 0 && m->vx[1] > 0 && m->vx[2] < 0 && m->vx[3] < 0;
        // A normal without an x part is at right angles to the x axis, which is what puts that
        // axis in the plane.
        for (const F& f : m->faces) ok = ok && std::fabs(f.normal.x) < 1e-6;
        if (!ok) fail("MODEL63", "the streak lies in a plane along x, vertices 0 and 1 ahead, 2 and 3 behind");
    }
    for (const RewriteFact& fact : rewriteFacts) {
        const M* m = find(models, fact.name);
        if (!m) {
            fail(fact.name, "a rewritten model is missing from table.txt");
            continue;
        }
        for (size_t i = 0; i < m->vx.size(); i++) {
            // The stated reach stands in for the vertex's own x, while y and z stay as modelled.
            // With a reach of 30, a vertex at y 40, z 0 comes out at 50, so a stored radius of 49
            // fails.
            double d = std::sqrt(fact.xReach * fact.xReach + double(m->vy[i]) * m->vy[i] + double(m->vz[i]) * m->vz[i]);
            if (d > m->storedRadius) {
                fail(fact.name, "radius " + std::to_string(m->storedRadius) + " does not hold vertex " +
                                    std::to_string(i) + " where the game moves it, " + std::to_string(d) + " out");
                break;
            }
        }
    }
    const M* m1 = find(models, "MISSILE1");
    const M* m2 = find(models, "MISSILE2");
    if (m1 && m2) {
        double ratio = extentX(*m2) / extentX(*m1);
        if (ratio < 4.0 || ratio > 6.0) fail("MISSILE2", "the laser bolt is about five times longer than MISSILE1");
    }
    // Explosion radii rise to the peak and fall back.
    double peak = 0;
    int peakAt = 0;
    std::vector<double> radii;
    for (int i = 1; i <= 9; i++) {
        const M* m = find(models, ("EXPLODE" + std::to_string(i)).c_str());
        // EXPLODE1 sits at position 0, and peakAt counts the same way. A missing model enters as
        // 0. Of equal peaks the first is taken.
        radii.push_back(m ? m->storedRadius : 0);
        if (radii.back() > peak) {
            peak = radii.back();
            peakAt = i - 1;
        }
    }
    // The message quotes the radius as text, so it must be changed together with ExplosionPeak.
    if (std::fabs(peak - ExplosionPeak) > ExplosionTolerance)
        fail("EXPLODE1..9", "the largest explosion radius is 121.4");
    // Up to the peak a radius must exceed the one before it, and past the peak it must be smaller,
    // so equal neighbours fail. With 10, 20, 30, 25 the peak is at position 2: 30 is tested for
    // growth, 25 for shrinking.
    for (int i = 1; i < 9; i++)
        if (i <= peakAt ? radii[i] <= radii[i - 1] : radii[i] >= radii[i - 1])
            fail("EXPLODE1..9", "explosion radii grow to the peak and then shrink");
    // PJ1 has the most faces, model 61 the largest radius.
    const M* pj1 = find(models, "PJ1");
    // Model 61 is a position in table.txt counted from 0, so at least 62 rows are needed. Moving
    // rows changes which model this is.
    const M* big = models.size() > 61 ? &models[61] : nullptr;
    for (const M& m : models) {
        // Comparing addresses leaves out the model itself. A tie counts as an error.
        if (pj1 && &m != pj1 && m.faces.size() >= pj1->faces.size())
            fail(m.name, "more faces than PJ1, which has the most");
        if (big && &m != big && m.storedRadius >= big->storedRadius) fail(m.name, "a larger radius than model 61");
    }
}

// The least distance ahead of the camera, in model units, at which cueShows accepts a corner.
constexpr double NearClip = 30.0;

// A full turn is 4096 units, so 1024 is a right angle.
double radians(int angle) { return angle * 2.0 * 3.14159265358979323846 / 4096.0; }

// Turned about z by the place's heading, as the renderer turns objects.
V3 turn(V3 v, int heading) {
    // A heading of 1024 takes (1, 0, 0) to (0, 1, 0), and the negative heading undoes it. Height
    // is left alone.
    double c = std::cos(radians(heading)), s = std::sin(radians(heading));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Whether a face of the material faces the camera, as the renderer tells
// front from back, with a corner ahead of the near plane.
bool cueShows(const M& m, const CueFact& fact) {
    const Place& at = fact.model;
    const Place& cam = fact.camera;
    // Brings the camera into the model's own space by undoing the position first and then the
    // heading. The stored normals and vertices can then be used for the facing test as they are.
    V3 eye = turn(V3{cam.x - at.x, cam.y - at.y, cam.z - at.z}, -at.heading);
    double cp = std::cos(radians(cam.pitch));
    // The unit direction of view: pitch 0 and heading 0 look along +x, pitch 1024 straight up
    // along +z.
    V3 ahead = {cp * std::cos(radians(cam.heading)), cp * std::sin(radians(cam.heading)), std::sin(radians(cam.pitch))};
    for (const F& f : m.faces) {
        if (f.material != fact.material) continue;
        V3 first = {m.vx[f.idx[0]], m.vy[f.idx[0]], m.vz[f.idx[0]]};
        // A positive value means the face points away from the eye. One corner is enough because
        // the face is planar. With normal (1, 0, 0), a corner at x 10 and the eye at x 50, the
        // result is -40 and the face counts as front; edge-on gives 0 and counts too.
        if (dot(f.normal, first - eye) > 0) continue;
        for (int i : f.idx) {
            // The distance ahead is measured in the world, so the corner is turned and moved to
            // its place first. One corner far enough ahead suffices; the sides of the view and
            // other faces in between are not considered.
            V3 w = turn(V3{m.vx[i], m.vy[i], m.vz[i]}, at.heading);
            V3 fromCamera = {w.x + at.x - cam.x, w.y + at.y - cam.y, w.z + at.z - cam.z};
            if (dot(fromCamera, ahead) >= NearClip) return true;
        }
    }
    return false;
}

void checkCues(const std::vector<M>& models, bool strict) {
    for (const CueFact& fact : cueFacts) {
        const M* m = find(models, fact.name);
        if (!m || fact.material >= int(m->materials.size())) {
            fail(fact.name, "a cue's material is missing");
            continue;
        }
        if (cueShows(*m, fact)) continue;
        std::string what = std::string(fact.cue) + " (material " + std::to_string(fact.material) +
                           ") is on no face that faces " + fact.view;
        // Pending cues only warn, so unfinished models do not stop a normal build; --strict makes
        // them errors. A missing model or material above is an error either way.
        if (fact.pending && !strict)
            warn(fact.name, what + "; the model is not designed for it yet");
        else
            fail(fact.name, what);
    }
}

std::string f32(float v) {
    char buf[64];
    // Nine significant digits are enough to read back the same float.
    std::snprintf(buf, sizeof buf, "%.9gf", double(v));
    std::string s = buf;
    // A whole number prints as "1f", which is not a valid C++ literal, so ".0" goes in before the
    // suffix to give "1.0f". "0.5f" and "1e+10f" stay as they are.
    if (s.find_first_of(".en") == std::string::npos) s.insert(s.size() - 1, ".0");
    return s;
}

std::string colour(int r, int g, int b) {
    return "{0, " + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "}";
}

// Writes four arrays per model, named by its position, and then the table that points to them. The
// initialisers are positional, so their order must match the structs in engine/models.h. The text
// is built in memory and handed over whole.
bool write(const std::vector<M>& models, const char* path) {
    std::ostringstream o;
    o << "// Generated by pelikor-model-compiler from resources/models; edit those files.\n"
         "#include \"engine/models.h\"\n\nnamespace pelikor {\n\nnamespace {\n\n";
    for (size_t k = 0; k < models.size(); k++) {
        const M& m = models[k];
        o << "// " << k << ": " << m.name << "\n";
        o << "Vec3 vertices" << k << "[] = {\n";
        for (size_t i = 0; i < m.vx.size(); i++)
            o << "    {" << f32(m.vx[i]) << ", " << f32(m.vy[i]) << ", " << f32(m.vz[i]) << "},\n";
        o << "};\nint indices" << k << "[] = {\n   ";
        // The corners of the model's faces run together in one array. The face loop below must go
        // through them in the same order for its offsets to fit.
        for (const F& f : m.faces)
            for (int i : f.idx) o << " " << i << ",";
        o << "\n};\nMaterial materials" << k << "[] = {\n";
        for (const Mat& mat : m.materials)
            o << "    {" << colour(mat.r, mat.g, mat.b) << ", " << f32(float(mat.specular)) << "},\n";
        o << "};\nFace faces" << k << "[] = {\n";
        size_t offset = 0;
        for (const F& f : m.faces) {
            const Mat& mat = m.materials[f.material];
            o << "    {" << f.material << ", " << colour(mat.r, mat.g, mat.b) << ", " << f.idx.size() << ", indices"
              << k << " + " << offset << ", {" << f32(float(f.normal.x)) << ", " << f32(float(f.normal.y)) << ", "
              << f32(float(f.normal.z)) << "}},\n";
            // Faces of 4, 3 and 5 corners start at 0, 4 and 7 in the index array.
            offset += f.idx.size();
        }
        o << "};\n\n";
    }
    o << "}  // namespace\n\nModel models[ModelCount] = {\n";
    // A second pass, because the arrays must be declared before the table names them. It keeps the
    // same order, so the position in the table equals k.
    for (size_t k = 0; k < models.size(); k++) {
        const M& m = models[k];
        o << "    {" << m.vx.size() << ", vertices" << k << ", " << m.faces.size() << ", faces" << k << ", "
          << f32(m.storedRadius) << ", " << m.materials.size() << ", materials" << k << ", 0},\n";
    }
    o << "};\n\n}  // namespace pelikor\n";
    return writeIfChanged(o.str(), path);
}

}  // namespace modelc

int main(int argc, char** argv) {
    using namespace modelc;
    bool strict = argc == 4 && std::strcmp(argv[1], "--strict") == 0;
    bool ids = argc == 4 && std::strcmp(argv[1], "--ids") == 0;
    // An option raises the expected count from 3 to 4. An unknown option leaves both flags false,
    // so four arguments no longer match and the usage text appears. Wrong usage exits with 2,
    // other failures with 1.
    if (argc != 3 + (strict || ids)) {
        std::fprintf(stderr,
                     "usage: pelikor-model-compiler [--strict] MODEL_DIR OUTPUT.cpp\n"
                     "       pelikor-model-compiler --ids MODEL_DIR OUTPUT.h\n");
        return 2;
    }
    std::string dir = argv[argc - 2];
    const char* output = argv[argc - 1];
    std::vector<ModelRow> rows = readModelList(dir + "/table.txt", errors);
    if (errors) {
        std::fprintf(stderr, "pelikor-model-compiler: %d error(s) in the model list; nothing was written\n", errors);
        return 1;
    }
    // The header needs the list alone. No model file is opened, so it can be written even while a
    // model is broken.
    if (ids) {
        if (writeIfChanged(modelIdsHeader(rows), output)) return 0;
        std::fprintf(stderr, "%s: error: cannot write the model numbers\n", output);
        return 1;
    }
    // Sized once up front, so a model's position equals its row in table.txt and the pointers from
    // find() stay valid.
    std::vector<M> models(rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        // The result is not needed: a failure is already counted, and the loop goes on to report
        // on the remaining models.
        readObj(dir, rows[i].file, models[i]);
        checkFaces(models[i], dir + "/" + rows[i].file + ".obj");
    }
    // The facts and cues index faces, materials and vertices directly, so they run only on models
    // that passed the earlier checks.
    if (errors == 0) {
        checkFacts(models);
        checkCues(models, strict);
    }
    if (errors) {
        std::fprintf(stderr, "pelikor-model-compiler: %d error(s); the model table was not written\n", errors);
        return 1;
    }
    if (!write(models, output)) {
        std::fprintf(stderr, "%s: error: cannot write the model table\n", output);
        return 1;
    }
    return 0;
}
