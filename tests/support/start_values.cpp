#include "support/start_values.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {

KeptBytes keptBytes(void* at, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(at);
    return {at, std::vector<unsigned char>(bytes, bytes + size)};
}

// A global environment is set up after static initialisation and before
// any test; again on every repeat, when only the first counts.
struct StartValuesTaker : ::testing::Environment {
    StartValues* values;
    StartValues::Take take;
    StartValuesTaker(StartValues* v, StartValues::Take t) : values(v), take(t) {}
    void SetUp() override {
        if (taken) return;
        values->values = take();
        taken = true;
    }
    bool taken = false;
};

StartValues::StartValues(Take take) { ::testing::AddGlobalTestEnvironment(new StartValuesTaker(this, take)); }

void StartValues::restore() const {
    for (const KeptBytes& v : values) std::memcpy(v.at, v.start.data(), v.start.size());
}

}  // namespace testing_support
