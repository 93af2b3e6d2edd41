#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/internal/recording.h"
#include "engine_fixture.h"
#include "platform/headless/headless.h"

using namespace pelikor;
using namespace pelikor::engine_state;
using engine_test::TestModel;

namespace {

// Runs the test in a fresh working directory, as the game writes its
// recording there.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        engine_test::resetLayers();
        engine_test::useSurface(640, 480, true);
        engine_test::defaultParameters();
        engine_test::clearScene();
        previous = std::filesystem::current_path();
        // The process id and test name keep tests running at the same time apart, and emptying the
        // directory first stops a leftover file from changing the sizes checked.
        dir =
            std::filesystem::temp_directory_path() / ("pelikor-recording-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        engine_test::resetLayers();
        // The process leaves the directory before it is deleted, so the next SetUp still finds a
        // valid current path.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    // Gives an empty vector if the file cannot be opened, which the size checks catch. The callers
    // run closeRecordFile first, as the file otherwise stays open between frames.
    static std::vector<uint8_t> fileBytes() {
        std::ifstream in("KORVAL.3DA", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path previous, dir;
};

// Reads four bytes, lowest first, so 40 01 00 00 gives 320. Nothing checks that at + 3 lies inside
// the vector.
int32_t int32At(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// Two triangles side by side, the farther one first in the file.
struct TwoTriangles {
    TestModel nearer{{{0, 0, -10}, {0, 20, 10}, {0, 0, 10}}, {{0, 2, 1}}, {0, 10, 20, 30}};
    TestModel farther{{{0, 0, -10}, {0, 0, 10}, {0, -20, 10}}, {{0, 2, 1}}, {0, 200, 100, 50}};
    TwoTriangles() {
        engine_test::place(1, &nearer.model, 100, 0, 0);
        engine_test::place(2, &farther.model, 150, 0, 0);
    }
};

}  // namespace

TEST_F(Recording, FrameOfTwoTrianglesIs58BytesAfterTheHeader) {
    TwoTriangles scene;
    KvSetRenderStyle(4);
    ASSERT_EQ(KvRenderScene(2, Scene), 2);
    closeRecording();
    std::vector<uint8_t> b = fileBytes();
    ASSERT_EQ(b.size(), 20u + 58u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Tessalondri3D Anime");
    EXPECT_EQ(b[19], 0);
    // Far first: count, red, green, blue, then the points.
    EXPECT_EQ(b[20], 3);
    EXPECT_EQ(b[21], 200);
    EXPECT_EQ(b[22], 100);
    EXPECT_EQ(b[23], 50);
    // (0, 0, -10) at depth 150: (320, 240 + 300 * 10 / 150).
    EXPECT_EQ(int32At(b, 24), 320);
    EXPECT_EQ(int32At(b, 28), 260);
    EXPECT_EQ(b[48], 3);
    EXPECT_EQ(b[49], 10);
    EXPECT_EQ(b[76], 0xFF);
    EXPECT_EQ(b[77], 0xFF);
    // And it was drawn.
    EXPECT_NE(engine_test::pixelAt(330, 235), 0);
}

TEST_F(Recording, FileStaysOpenAndAppendsFramesWithoutANewHeader) {
    TwoTriangles scene;
    KvSetRenderStyle(4);
    KvRenderScene(2, Scene);
    KvSetRenderStyle(3);
    KvRenderScene(2, Scene);
    KvSetRenderStyle(4);
    Scene[1].visible = Scene[2].visible = 0;
    KvRenderScene(2, Scene);  // an empty frame is its end mark alone
    Scene[1].visible = Scene[2].visible = 1;
    KvRenderScene(2, Scene);
    closeRecording();
    EXPECT_EQ(fileBytes().size(), 20u + 58u + 2u + 58u);
}

TEST_F(Recording, UnopenableFileFallsBackToHalftone) {
    std::filesystem::create_directory("KORVAL.3DA");
    TwoTriangles scene;
    parameters.showWarnings = 1;
    size_t before = plat::headless::messageBoxes().size();
    KvSetRenderStyle(4);
    EXPECT_EQ(KvRenderScene(2, Scene), 2);
    EXPECT_EQ(KvGetRenderStyle(), 3);
    const auto& boxes = plat::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().text, "'KORVAL.3DA'がオープンできません。");
    EXPECT_EQ(boxes.back().caption, "KORVAL");
    EXPECT_NE(engine_test::pixelAt(330, 235), 0);
    EXPECT_FALSE(recordingOpen());
}

// A link named KORVAL.3DA is refused as a file that can't be opened: the
// file it points to is never written.
TEST_F(Recording, ALinkOfTheNameIsRefusedAndItsTargetKept) {
    std::ofstream("precious.bin") << "keep me";
    std::filesystem::create_symlink("precious.bin", "KORVAL.3DA");
    TwoTriangles scene;
    parameters.showWarnings = 1;
    KvSetRenderStyle(4);
    EXPECT_EQ(KvRenderScene(2, Scene), 2);
    EXPECT_EQ(KvGetRenderStyle(), 3);
    ASSERT_FALSE(plat::headless::messageBoxes().empty());
    EXPECT_EQ(plat::headless::messageBoxes().back().text, RecordingOpenFailed);
    std::ifstream in("precious.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

// The recording stops, with a message, before a frame that would take it
// past its cap or when a write fails; the frames before stay whole, and
// play goes on in the halftone style.
TEST_F(Recording, ARecordingStopsWholeAtItsCapOrAFailedWrite) {
    struct Case {
        const char* what;
        long long cap;
        rlim_t fileLimit;
        const char* told;
        size_t bytes;  // what the file holds in the end
    };
    // clang-format off
    const Case cases[] = {
        {"three frames under the cap", 20 + 3 * 58, RLIM_INFINITY, RecordingFull, 20 + 3 * 58},
        {"a file-size limit in the fourth frame", RecordingSizeCap, 20 + 3 * 58 + 10, RecordingWriteFailed, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::configure({});
        std::filesystem::remove("KORVAL.3DA");
        recording.recordingSizeCap = c.cap;
        TwoTriangles scene;
        parameters.showWarnings = 1;
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limit = old;
        limit.rlim_cur = std::min(c.fileLimit, old.rlim_max);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        KvSetRenderStyle(4);
        int frames = 0;
        // Buffered writes fail once the buffer goes out, at the latest at
        // the close.
        while (KvGetRenderStyle() == 4 && frames < 200) {
            KvRenderScene(2, Scene);
            ++frames;
        }
        closeRecording();
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(KvGetRenderStyle(), 3);
        EXPECT_FALSE(recordingOpen());
        const auto& boxes = plat::headless::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.told);
        if (c.bytes) {
            EXPECT_EQ(frames, 4);
            EXPECT_EQ(fileBytes().size(), c.bytes);
        }
    }
}
