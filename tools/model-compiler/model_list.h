// The model list, table.txt: one model a line in the engine's order, its
// file and its ModelId, the film's models marked "unnamed". The build takes
// the engine's model numbers, counts and names from it alone.
#pragma once
#include <string>
#include <vector>

namespace modelc {

struct ModelRow {
    std::string file;  // FILE.obj and FILE.mtl; also the model's name
    std::string id;    // the ModelId enumerator
    bool named;
};

// The rows of the list at `path`; every fault is reported on stderr with
// its line and counted in `faults`.
std::vector<ModelRow> readModelList(const std::string& path, int& faults);

// The engine's header of model numbers, counts and names.
std::string modelIdsHeader(const std::vector<ModelRow>& rows);

// Writes `text` to `path` unless it already holds it, so nothing rebuilds
// for nothing.
bool writeIfChanged(const std::string& text, const char* path);

}  // namespace modelc
