// The tracking allocator and its leak report.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/internal/allocation_table.h"
#include "surface_support.h"

using namespace pelikor;
using namespace pelikor::engine_state;
using engine_test::CleanEngine;

using Vs = std::vector<std::string>;

namespace {

// These tests allocate, resize and free through the engine's allocator, then check the table's
// counters, the message boxes and the leak report read back from kvdebug.txt. The table has to
// exist before the first allocation, so the fixture creates it. KvReportLeaks also frees what it
// lists, so several tests use it as their last step. The heap, the disk and the report's name are
// each made to fail in turn, with the engine's warnings on and in some tests off.
std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One line of the report: the leak's place in the list, counted from one, and its address as a
// signed decimal number.
std::string line(int n, void* p) { return std::to_string(n) + ":" + std::to_string(long(intptr_t(p))) + "\n"; }

// The first line of the report, written even when there is nothing to list.
const char* const header = "KvFree()していないポインタ\n";
const char* const leakBox = "KvFree()してないポインタがあります。\n詳細はkvdebug.txtに出力します。";

class Allocator : public CleanEngine {
protected:
    // The base set-up comes first, and the table is then made on the engine it leaves.
    void SetUp() override {
        CleanEngine::SetUp();
        ASSERT_TRUE(createAllocationTable());
    }
};

}  // namespace

TEST_F(Allocator, TheTableDoublesWhenFull) {
    std::vector<void*> blocks;
    for (int i = 0; i < 1024; i++) blocks.push_back(KvMalloc(8));
    EXPECT_EQ(allocationCapacity(), 1024);
    // The table starts with 1024 slots, all taken now, so this block is the one that makes it
    // grow.
    void* more = KvMalloc(8);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(allocationCapacity(), 2048);
    EXPECT_EQ(allocationsLive(), 1025);
    for (void* b : blocks) KvFree(b);
    KvFree(more);
    EXPECT_EQ(allocationsLive(), 0);
    EXPECT_EQ(allocationCapacity(), 2048) << "the table does not shrink";
}

TEST_F(Allocator, AFreedSlotIsTakenAgainFirst) {
    void* a = KvMalloc(16);
    void* b = KvMalloc(16);
    void* c = KvMalloc(16);
    KvFree(b);
    // Both b's slot and the one after c are free here. The report's order shows which was used: d
    // is listed between a and c.
    void* d = KvMalloc(16);
    KvReportLeaks();
    EXPECT_EQ(readAll("kvdebug.txt"), header + line(1, a) + line(2, d) + line(3, c)) << "d took b's slot";
}

TEST_F(Allocator, FreeingAStrangerChangesNothing) {
    void* a = KvMalloc(4);
    int local = 0;
    // KvFree returns its argument whether or not it knew it, so only the count of live blocks
    // tells if something was freed.
    EXPECT_EQ(KvFree(&local), &local);
    EXPECT_EQ(KvFree(nullptr), nullptr);
    EXPECT_EQ(allocationsLive(), 1);
    EXPECT_EQ(KvFree(a), a);
    EXPECT_EQ(allocationsLive(), 0);
    EXPECT_EQ(KvFree(a), a) << "a second free is a stranger too";
    EXPECT_EQ(allocationsLive(), 0);
}

TEST_F(Allocator, ReallocMovesTheBlockWithinItsSlot) {
    auto* a = static_cast<char*>(KvMalloc(4));
    // Four bytes include the closing zero, so the string can be compared after the move.
    std::memcpy(a, "abc", 4);
    auto* grown = static_cast<char*>(KvRealloc(a, 100000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "abc");
    EXPECT_EQ(allocationsLive(), 1);
    int local = 0;
    // A pointer that is not in the table gets null, not a new block as a null pointer would from
    // the standard realloc.
    EXPECT_EQ(KvRealloc(&local, 8), nullptr);
    KvReportLeaks();
    EXPECT_EQ(readAll("kvdebug.txt"), header + line(1, grown));
}

TEST_F(Allocator, ThreeLeaksAreListedInTableOrderWithABox) {
    void* a = KvMalloc(1);
    void* b = KvMalloc(2);
    void* gone = KvMalloc(3);
    void* c = KvMalloc(4);
    KvFree(gone);
    KvReportLeaks();
    // The number counts the leaks listed, not the slots: c sits in the fourth slot and is listed
    // as 3.
    EXPECT_EQ(readAll("kvdebug.txt"), header + line(1, a) + line(2, b) + line(3, c));
    EXPECT_EQ(boxTexts(), Vs{leakBox});
    EXPECT_EQ(allocationsLive(), 0) << "the report frees them";
    EXPECT_EQ(allocationCapacity(), 1024) << "and leaves the table";
}

TEST_F(Allocator, NothingLeftGivesTheHeaderAndNoBox) {
    KvFree(KvMalloc(10));
    KvReportLeaks();
    EXPECT_EQ(readAll("kvdebug.txt"), header);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Allocator, AnUnwritableReportIsReportedWhenWarningsAreOn) {
    ASSERT_EQ(mkdir("kvdebug.txt", 0755), 0);  // a folder in the way
    KvMalloc(1);
    KvReportLeaks();
    EXPECT_EQ(boxTexts(), (Vs{leakBox, "kvdebug.txtが書き込めません。"}));
    // Sets the host up afresh, so the boxes of the first half are not counted in the second.
    plat::headless::configure({});
    parameters.showWarnings = 0;
    KvMalloc(1);
    KvReportLeaks();
    EXPECT_TRUE(boxTexts().empty());
}

// A link named kvdebug.txt is replaced by the report; whatever it pointed
// to is never written.
TEST_F(Allocator, TheReportReplacesALinkOfItsNameAndNeverWritesItsTarget) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* target;  // what the link points to
        bool made;           // the target exists
    };
    const Case cases[] = {
        {"a link to a file", "precious.txt", true},
        {"a link to nothing", "created-elsewhere.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The report of the case before still has this name, and a link can't be created over an
        // existing file.
        fs::remove("kvdebug.txt", ec);
        if (c.made) std::ofstream(c.target) << "keep me";
        fs::create_symlink(c.target, "kvdebug.txt");
        KvReportLeaks();
        // symlink_status looks at the name itself, where status would follow the link to its
        // target.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status("kvdebug.txt")));
        EXPECT_EQ(readAll("kvdebug.txt"), header);
        if (c.made)
            EXPECT_EQ(readAll(c.target), "keep me");
        else
            EXPECT_FALSE(fs::exists(c.target));
        EXPECT_TRUE(boxTexts().empty());
    }
}

// On a full disk (a file-size limit stands in) the old report stays whole
// and the failed write is reported.
TEST_F(Allocator, AReportThatCanNotBeWrittenKeepsTheOldOne) {
    std::ofstream("kvdebug.txt") << "the last report\n";
    // Twenty lines of at least four bytes are 80 bytes or more, so the report can't fit in the 64
    // allowed below.
    for (int i = 0; i < 20; ++i) KvMalloc(1);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so the process can raise it again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    KvReportLeaks();
    // Restored before the checks, so that their own output isn't cut by the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(readAll("kvdebug.txt"), "the last report\n");
    EXPECT_EQ(boxTexts(), (Vs{leakBox, "kvdebug.txtが書き込めません。"}));
}

TEST_F(Allocator, AFailingHeapIsReportedWhenWarningsAreOn) {
    // With 0 the very next allocation fails, and -1 lets the heap work again.
    failHeapAfter(0);
    EXPECT_EQ(KvMalloc(8), nullptr);
    EXPECT_EQ(boxTexts(), Vs{"メモリが足りません。"});
    EXPECT_EQ(allocationsLive(), 0);
    plat::headless::configure({});
    parameters.showWarnings = 0;
    EXPECT_EQ(KvMalloc(8), nullptr);
    EXPECT_TRUE(boxTexts().empty());
    failHeapAfter(-1);
    void* a = KvMalloc(8);
    ASSERT_NE(a, nullptr);
    parameters.showWarnings = 1;
    failHeapAfter(0);
    // A failed resize leaves the old block and its table entry alone, so a is still valid and has
    // to be freed.
    EXPECT_EQ(KvRealloc(a, 64), nullptr);
    EXPECT_EQ(boxTexts(), Vs{"メモリが足りません。"});
    failHeapAfter(-1);
    EXPECT_EQ(KvFree(a), a) << "the block stays where it was";
    EXPECT_EQ(allocationsLive(), 0);
}

TEST_F(Allocator, AFullTableThatCannotGrowIsReported) {
    for (int i = 0; i < 1024; i++) KvMalloc(1);
    failHeapAfter(0);
    EXPECT_EQ(KvMalloc(1), nullptr);
    EXPECT_EQ(boxTexts(), Vs{"メモリが足りません。"});
    // A failed growth keeps the old table, with its 1024 blocks still known.
    EXPECT_EQ(allocationCapacity(), 1024);
    failHeapAfter(-1);
    parameters.showWarnings = 0;
    // Used here to free the 1024 blocks; with warnings off it shows no box.
    KvReportLeaks();
}
