// Whole runs of build/pelikor-run compared with stored ones. A fixture is a
// folder of tests/fixtures/traces/: its runner options (options.txt), its
// script (script.txt, optional), the trace the run gave (trace.txt) and the
// pixels of every picture its script wrote (pictures.txt). PELIKOR_BLESS=1
// writes the run's trace and pictures over the stored ones.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

// The fixtures under tests/fixtures/traces/FOLDER ("" for the folder itself),
// by folder name, in name order.
std::vector<std::string> goldenFixtures(const std::string& folder);

// Runs the fixture and compares its trace and pictures with the stored ones:
// "" when they are the same, else what differs first (line number and both
// lines). When blessing, stores the run's instead and returns "".
std::string compareWithGolden(const std::string& folder, const std::string& name);

// Width, height and a hash of the pixels of an 8-bit RGB PNG as the runner
// writes it, so a different zlib or libpng leaves the figure as it is;
// "" for a file it cannot read.
std::string pictureDigest(const std::string& path);

}  // namespace testing_support
