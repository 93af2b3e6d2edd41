// pelikor.ini: layout, check strings, damage detection, bad input and the
// safe rewrite. Each test runs in a fresh working directory of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/headless/headless.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/settings.h"
#include "shared/settings_testing.h"
#include "shared/view.h"
#include "support/reset.h"

namespace fs = std::filesystem;
using namespace pelikor;

namespace {

const char damageText[] = "pelikor.iniファイルのハイスコア情報が\n壊れているので初期化します。";
// A save that failed in play, with its reason.
std::string savedFailedText(const std::string& reason) {
    return "pelikor.iniに保存できませんでした（" + reason + "）。\nハイスコアは終了するときにもう一度保存します。";
}
// What a save leaves: the table and the lock file that guards it.
const std::vector<std::string> savedFiles = {"pelikor.ini", "pelikor.ini.lock"};

// A table written by hand in the file's own layout: ten entries with check
// strings of the alphabet "4071" / "952" / "368", names with inner, trailing
// and no spaces, and one of exactly 11 characters.
const char* const validLines[12] = {
    "100 50 700 463 2 1 0 1\n",
    "      Alice\n",
    "   52340  4   Ace Pilot 3994933393\n",
    "   41000 11 ABCDEFGHIJK 6550606006\n",
    "   30000  6       two   7272278222\n",
    "   10000  2 Tessalondri 919913999\n",
    "    9000  1           x 445445455\n",
    "    5000  1           y 82082808\n",
    "       3  1           z 79\n",
    "       2  1           w 6\n",
    "       1  1           v 2\n",
    "       0  1           u 0\n",
};

// What one table line becomes in memory. The stage column counts from 1 and stageCode from 0, so
// the "4" of the first entry is expected as 3. Names are set right in eleven columns: leading
// spaces go and trailing ones stay, which is why "two  " keeps two.
struct Expected {
    int32_t score, stageCode;
    const char* name;
};
// clang-format off
const Expected validTable[10] = {
    {52340, 3, "Ace Pilot"}, {41000, 10, "ABCDEFGHIJK"}, {30000, 5, "two  "}, {10000, 1, "Tessalondri"},
    {9000, 0, "x"}, {5000, 0, "y"}, {3, 0, "z"}, {2, 0, "w"}, {1, 0, "v"}, {0, 0, "u"},
};
// clang-format on

std::string joinLines(const std::vector<std::string>& lines) {
    // Adds nothing between the lines, so each one has to bring its own newline.
    std::string s;
    for (const std::string& l : lines) s += l;
    return s;
}

// Returns a fresh copy on each call, so a test can change or drop one line without touching the
// shared table.
std::vector<std::string> validFileLines() { return std::vector<std::string>(validLines, validLines + 12); }

// Writes the whole length of the string, so carriage returns and binary zeros reach the disk
// unchanged. The stream closes on return, and the bytes are in the file before the settings code
// opens it.
void writeFile(const char* name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file gives "" just like an empty one, so tests that care about the difference ask
// fs::exists as well.
std::string readFile(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The newlines are dropped, and a final newline adds no empty line: a file of twelve complete
// lines gives twelve. A carriage return would stay in its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool isDefaultTable() {
    for (int i = 0; i < 10; ++i) {
        if (scores.highScores[i].score != 10000 - 1000 * i || scores.highScores[i].stageCode != 0 ||
            std::strcmp(scores.highScores[i].name, "Tessalondri") != 0)
            return false;
    }
    return true;
}

void expectValidTable() {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(scores.highScores[i].score, validTable[i].score) << "entry " << i;
        EXPECT_EQ(scores.highScores[i].stageCode, validTable[i].stageCode) << "entry " << i;
        EXPECT_STREQ(scores.highScores[i].name, validTable[i].name) << "entry " << i;
    }
}

// Root passes every permission check, so the read-only cases run as the
// unprivileged user "nobody" for as long as this lives.
struct OrdinaryUser {
    // Set when the constructor really gave up root, so the destructor doesn't try to regain rights
    // that were never dropped.
    bool switched = false;
    OrdinaryUser() {
        // Changes the effective user alone. The real user stays root, and that is what lets the
        // destructor switch back.
        if (geteuid() == 0) switched = seteuid(65534) == 0;
    }
    // Runs when the test body is left, also through an ASSERT or a skip, so TearDown has root's
    // rights again for cleaning up.
    ~OrdinaryUser() {
        if (switched) (void)seteuid(0);
    }
    // Asks the system instead of looking at switched: a run started by an ordinary user counts as
    // active too, and a failed switch doesn't.
    bool active() const { return geteuid() != 0; }
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's start values, as before the file is read (the
        // engine's leak report is written where it was left).
        testing_support::resetEveryLayer();
        // Has to be taken before the chdir below, since TearDown returns to it.
        previous = fs::current_path();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/pelikor-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The read-only cases switch to "nobody", who must own the folder.
        if (geteuid() == 0) {
            // Root would otherwise own the new folder, and "nobody" would be refused for that
            // reason instead of the one a test sets up.
            ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override {
        testing_support::resetEveryLayer();
        // Leave the folder before deleting it. A process left in a removed folder would make
        // current_path() fail in the next SetUp.
        ASSERT_EQ(chdir(previous.c_str()), 0);
        std::error_code ec;
        // RemovedWorkingFolderGetsNothingWritten has already deleted the folder by now.
        if (fs::exists(dir, ec)) {
            // Some tests leave the folder at 0555 or 0000. Its entries can't be listed or removed
            // by an ordinary user until the owner's rights are back.
            chmod(dir.c_str(), 0700);
            // chmod follows symbolic links, so links are passed over: the call would change the
            // target, or fail on a dangling link.
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ec))
                if (!e.is_symlink()) chmod(e.path().c_str(), 0700);
            fs::remove_all(dir, ec);
        }
    }

    // Counts the boxes recorded since the headless platform was last configured. Tests with
    // several rounds call configure() to start again from none.
    size_t boxCount() const { return plat::headless::messageBoxes().size(); }

    // The size is asserted before boxes[0] is used. A failed ASSERT leaves this helper alone, and
    // the calling test goes on.
    void expectDamageMessageOnce() {
        const auto& boxes = plat::headless::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "PELIKOR ERROR");
        EXPECT_EQ(boxes[0].text, damageText);
        EXPECT_EQ(boxes[0].icon, plat::IconWarning);
    }

    // No temporary file left beside the settings.
    std::vector<std::string> filesHere(const fs::path& where = ".") {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(where))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to be comparable with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    void setSampleState() {
        view.windowLeft = 100;
        view.windowTop = 50;
        view.viewWidth = 700;
        view.viewHeight = 463;
        options.renderStyle = StyleSolid;
        options.bgmEnabled = 1;
        options.soundEnabled = 0;
        options.waveMixEnabled = 1;
        std::strcpy(scores.lastEnteredName, "Alice");
        for (int i = 0; i < 10; ++i) {
            scores.highScores[i].score = validTable[i].score;
            scores.highScores[i].stageCode = validTable[i].stageCode;
            std::strcpy(scores.highScores[i].name, validTable[i].name);
        }
    }

    fs::path previous, dir;
};

// --- check strings ---------------------------------------------------------

TEST(CheckStringTest, SetsSplitTheTenDigits) {
    // Counts how many sets each of the ten digits belongs to. Decoding is unambiguous if each
    // count ends at exactly 1.
    int owners[10] = {};
    for (int d = 0; d < 3; ++d) {
        ASSERT_GT(std::strlen(checkDigitSets[d]), 0u);
        for (const char* p = checkDigitSets[d]; *p; ++p) {
            // An ASSERT because the next line uses the character as an index into owners.
            ASSERT_TRUE(*p >= '0' && *p <= '9');
            ++owners[*p - '0'];
            EXPECT_EQ(checkDigitValue(*p), d);
        }
    }
    for (int c = 0; c < 10; ++c) EXPECT_EQ(owners[c], 1) << "digit " << c;
    // Starts at 1 because zero ends a string. Where char is signed, the values from 128 up arrive
    // as negative numbers and must be refused as well.
    for (int c = 1; c < 256; ++c) {
        if (c < '0' || c > '9') {
            EXPECT_EQ(checkDigitValue(char(c)), -1) << c;
        }
    }
}

TEST(CheckStringTest, LengthAndDigitsOfTheScore) {
    struct Case {
        int32_t score;
        const char* base3LowFirst;
    };
    // clang-format off
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {2, "2"},
        {3, "01"},
        {10000, "101102111"},  // 111201101 from the top
        {1162261466, "2222222222222222222"},  // 3^19 - 1, the largest that fits
        {1162261467, "0000000000000000000"},  // 3^19: cut after 19 characters
    };
    // clang-format on
    for (const Case& c : cases) {
        char check[MaxCheckLength + 1];
        makeCheckString(c.score, check);
        ASSERT_EQ(std::strlen(check), std::strlen(c.base3LowFirst)) << c.score;
        for (size_t i = 0; check[i]; ++i)
            EXPECT_EQ(checkDigitValue(check[i]), c.base3LowFirst[i] - '0') << c.score << " at " << i;
    }
}

TEST(CheckStringTest, EachCharacterIsPickedByOneRand) {
    pelikor::srand(4321);
    char check[MaxCheckLength + 1];
    makeCheckString(10000, check);
    pelikor::srand(4321);
    const char* digits = "101102111";
    for (int i = 0; i < 9; ++i) {
        const char* set = checkDigitSets[digits[i] - '0'];
        EXPECT_EQ(check[i], set[pelikor::rand() % int(std::strlen(set))]) << i;
    }
}

TEST(CheckStringTest, RoundTripsEveryScoreBelowTheLimit) {
    const int32_t scores[] = {0, 1, 2, 3, 8, 9, 26, 27, 10000, 123456789, 1162261466};
    pelikor::srand(99);
    for (int32_t s : scores) {
        for (int round = 0; round < 20; ++round) {
            char check[MaxCheckLength + 1];
            makeCheckString(s, check);
            int64_t v = -1;
            ASSERT_TRUE(decodeCheckString(check, v)) << check;
            EXPECT_EQ(v, s) << check;
        }
    }
}

TEST(CheckStringTest, DecodingRejectsStrangersAndNeverOverflows) {
    int64_t v = 0;
    // One character from outside the sets makes the whole string invalid, even after good ones.
    // That includes a space and a carriage return, so the line end has to be removed before
    // decoding.
    EXPECT_FALSE(decodeCheckString("94A", v));
    EXPECT_FALSE(decodeCheckString("94 ", v));
    EXPECT_FALSE(decodeCheckString("94\r", v));
    // Longer than any writer makes: values beyond every score stay beyond.
    std::string huge(80, '3');
    // Eighty digits of value 2 stand for 3^80 - 1, far beyond 64 bits. The decoder must not wrap
    // round to a small number that could match a score.
    ASSERT_TRUE(decodeCheckString(huge.c_str(), v));
    EXPECT_GT(v, int64_t(INT32_MAX));
    // Characters of digit 0 on the top add nothing, however many.
    std::string padded = "919913999" + std::string(70, '4');
    // By the digits, "919913999" is 1 + 9 + 27 + 2*243 + 729 + 2187 + 6561 = 10000. The seventy
    // zeros above it must not disturb that, although their place values pass 64 bits.
    ASSERT_TRUE(decodeCheckString(padded.c_str(), v));
    EXPECT_EQ(v, 10000);
    // An empty check decodes to 0, which would match a score of 0. A table line that ends before
    // its check must therefore be refused by the reader itself, as the damage cases below require.
    ASSERT_TRUE(decodeCheckString("", v));
    EXPECT_EQ(v, 0);
}

// --- first start -----------------------------------------------------------

TEST_F(SettingsTest, FirstStartWithoutFileSetsDefaults) {
    EXPECT_EQ(readSettings(), 0);
    EXPECT_EQ(view.viewWidth, 640);
    EXPECT_EQ(view.viewHeight, 470);
    EXPECT_EQ(view.windowLeft, (1024 - 640) / 2);
    EXPECT_EQ(view.windowTop, (768 - 470) / 2);
    EXPECT_EQ(options.renderStyle, StyleHalftone);
    EXPECT_EQ(options.bgmEnabled, 1);
    EXPECT_EQ(options.soundEnabled, 1);
    EXPECT_EQ(options.waveMixEnabled, 1);
    EXPECT_STREQ(scores.lastEnteredName, "Tessalondri");
    EXPECT_TRUE(isDefaultTable());
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_FALSE(fs::exists("pelikor.ini"));
}

// --- reading a good file ---------------------------------------------------

TEST_F(SettingsTest, ReadsTheFileByColumns) {
    writeFile("pelikor.ini", joinLines(validFileLines()));
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_EQ(view.windowLeft, 100);
    EXPECT_EQ(view.windowTop, 50);
    EXPECT_EQ(view.viewWidth, 700);
    EXPECT_EQ(view.viewHeight, 463);
    EXPECT_EQ(options.renderStyle, 2);
    EXPECT_EQ(options.bgmEnabled, 1);
    EXPECT_EQ(options.soundEnabled, 0);
    EXPECT_EQ(options.waveMixEnabled, 1);
    EXPECT_STREQ(scores.lastEnteredName, "Alice");
    expectValidTable();
    EXPECT_FALSE(fs::exists("pelikor.ini.bad"));
}

TEST_F(SettingsTest, FirstLineScanStopsAtTheFirstMissingNumber) {
    struct Case {
        const char* line;
        int values[8];  // left top width height style bgm sound waveMix
    };
    // Start values: 0, except the render style at 3.
    // clang-format off
    const Case cases[] = {
        {"\n", {0, 0, 0, 0, 3, 0, 0, 0}},
        {"5 6\n", {5, 6, 0, 0, 3, 0, 0, 0}},
        {"5 6 abc 8 1 1 1 1\n", {5, 6, 0, 0, 3, 0, 0, 0}},
        {"-20 +30 800x600 1\n", {-20, 30, 800, 0, 3, 0, 0, 0}},
        {"\t1   2 3 4 4 1 1 0 9 9\n", {1, 2, 3, 4, 4, 1, 1, 0}},
        {"1 2 - 4\n", {1, 2, 0, 0, 3, 0, 0, 0}},
        // Beyond 32 bits a number is clamped to the nearest end of the range.
        {"99999999999999999999999 -99999999999999999999999 2147483648 -2147483649 0 0 0 0\n",
         {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        view.windowLeft = view.windowTop = view.viewWidth = view.viewHeight = 0;
        options.renderStyle = 3;
        options.bgmEnabled = options.soundEnabled = options.waveMixEnabled = 0;
        std::vector<std::string> lines = validFileLines();
        lines[0] = c.line;
        writeFile("pelikor.ini", joinLines(lines));
        EXPECT_EQ(readSettings(), 1);
        int got[8] = {view.windowLeft,     view.windowTop,     view.viewWidth,       view.viewHeight,
                      options.renderStyle, options.bgmEnabled, options.soundEnabled, options.waveMixEnabled};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], c.values[i]) << c.line << " field " << i;
        expectValidTable();
    }
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(SettingsTest, NameLineKeepsElevenColumnsWithoutLeadingSpaces) {
    struct Case {
        const char* line;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {"      Alice\n", "Alice"},
        {"ABCDEFGHIJK\n", "ABCDEFGHIJK"},
        {"  Mr  Smith\n", "Mr  Smith"},
        {"ABCDEFGHIJKLMNOP\n", "ABCDEFGHIJK"},
        {"   ABCDEFGHIJKLMNOP\n", "ABCDEFGH"},
        {"Bob\n", "Bob"},  // a short line: the name ends with the line
        {"\n", ""},
        {"           \n", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<std::string> lines = validFileLines();
        lines[1] = c.line;
        writeFile("pelikor.ini", joinLines(lines));
        EXPECT_EQ(readSettings(), 1);
        EXPECT_STREQ(scores.lastEnteredName, c.name) << c.line;
        expectValidTable();
    }
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(SettingsTest, LinesThatStillHoldTheirCheck) {
    struct Case {
        const char* what;
        int line;
        const char* text;
        int32_t score, stageCode;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        // The last line may lack its newline.
        {"no final newline", 11, "       0  1           u 0", 0, 0, "u"},
        // The check is compared with the clamped score; the later columns
        // move right with the long score.
        {"huge score, clamped", 2, "99999999999999999999999  1           u 94934349939333939939", INT32_MAX, 0,
         "u"},
        {"huge stage, clamped", 9, "       2 99999999999999 6", 2, INT32_MAX - 1, "99999999999"},
        {"non-numeric score reads as 0", 11, "     abc  1           u 4", 0, 0, "u"},
        {"zero stage field", 11, "       0  0           u 0", 0, -1, "u"},
        {"check with top zeros", 5, "   10000  2 Tessalondri 9199139994444444", 10000, 1, "Tessalondri"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<std::string> lines = validFileLines();
        lines[c.line] = c.text;
        if (c.line < 11) lines[c.line] += "\n";
        writeFile("pelikor.ini", joinLines(lines));
        EXPECT_EQ(readSettings(), 1) << c.what;
        const HighScoreEntry& e = scores.highScores[c.line - 2];
        EXPECT_EQ(e.score, c.score) << c.what;
        EXPECT_EQ(e.stageCode, c.stageCode) << c.what;
        EXPECT_STREQ(e.name, c.name) << c.what;
    }
    EXPECT_EQ(boxCount(), 0u);
}

// Reading ends after the tenth entry, so what follows can't turn a good table into a damaged one.
TEST_F(SettingsTest, LinesAfterTheTableAreIgnored) {
    writeFile("pelikor.ini", joinLines(validFileLines()) + "trailing junk\n\n");
    EXPECT_EQ(readSettings(), 1);
    expectValidTable();
    EXPECT_EQ(boxCount(), 0u);
}

// A file carried over from, or saved on, a host that ends its lines with
// CR LF: the CR is part of the line end, as a text-mode read takes it.
TEST_F(SettingsTest, CarriageReturnBeforeTheNewlineIsPartOfTheLineEnd) {
    auto withCarriageReturns = [](std::vector<std::string> lines, size_t from) {
        for (size_t i = from; i < lines.size(); ++i) lines[i].insert(lines[i].size() - 1, "\r");
        return joinLines(lines);
    };
    // 97 characters and the line end still fit the line buffer.
    std::vector<std::string> fullFirstLine = validFileLines();
    fullFirstLine[0] = "100 50 700 463 2 1 0 1" + std::string(97 - 22, ' ') + "\n";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"every line", withCarriageReturns(validFileLines(), 0)},
        {"the table lines only", withCarriageReturns(validFileLines(), 2)},
        {"a first line that fills the buffer", withCarriageReturns(fullFirstLine, 0)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.viewHeight = 0;
        scores.lastEnteredName[0] = 0;
        writeFile("pelikor.ini", c.bytes);
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(view.viewHeight, 463);
        EXPECT_EQ(options.waveMixEnabled, 1);
        EXPECT_STREQ(scores.lastEnteredName, "Alice");
        expectValidTable();
    }
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_FALSE(fs::exists("pelikor.ini.bad"));

    // Written back with newlines alone.
    ASSERT_EQ(writeSettings(), 1);
    std::string written = readFile("pelikor.ini");
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_EQ(splitLines(written).size(), 12u);
}

// --- damage ----------------------------------------------------------------

struct Damage {
    // One way to spoil the valid file. The make functions capture nothing, so they convert to
    // plain function pointers, and the bytes are built when a round asks for them.
    const char* what;
    std::string (*make)();
};

// Replaces the line together with its newline, so the text has to bring one, or the next line
// would be joined to it.
std::string withLine(int i, const std::string& text) {
    std::vector<std::string> lines = validFileLines();
    lines[i] = text;
    return joinLines(lines);
}

// Taking out a table line moves the later ones up and leaves the table one entry short.
std::string withoutLine(int i) {
    std::vector<std::string> lines = validFileLines();
    lines.erase(lines.begin() + i);
    return joinLines(lines);
}

// clang-format off
const Damage damages[] = {
    {"one digit of a score changed", [] { return withLine(5, "   10001  2 Tessalondri 919913999\n"); }},
    {"one check character moved to another set",
     [] { return withLine(5, "   10000  2 Tessalondri 919913993\n"); }},
    {"a table line removed", [] { return withoutLine(7); }},
    {"the last line removed", [] { return withoutLine(11); }},
    {"only lines 1 and 2", [] {
         std::vector<std::string> l = validFileLines();
         return l[0] + l[1];
     }},
    {"check character outside the sets", [] { return withLine(3, "   41000 11 ABCDEFGHIJK 65506A6006\n"); }},
    {"trailing space after the check", [] { return withLine(3, "   41000 11 ABCDEFGHIJK 6550606006 \n"); }},
    {"carriage return inside a check", [] { return withLine(3, "   41000 11 ABCDEFGHIJK 65506\r06006\n"); }},
    {"carriage return before a space at the end", [] {
         // The carriage return isn't directly before the newline here, so it doesn't belong to the
         // line end and stays in the check as a foreign character.
         return withLine(3, "   41000 11 ABCDEFGHIJK 6550606006\r \n");
     }},
    {"line too short to hold a check", [] { return withLine(11, "       0  1           u\n"); }},
    {"empty table line", [] { return withLine(6, "\n"); }},
    {"non-numeric score", [] { return withLine(8, "     abc  1           z 79\n"); }},
    {"huge score against its own digits",
     [] { return withLine(2, "3000000000  4   Ace Pilot 49444949344434434393\n"); }},
    {"table line longer than 98 bytes", [] {
         // The rest of the line is read as the next entry.
         return withLine(4, "   30000  6       two   7272278222" + std::string(70, ' ') + "\n");
     }},
    {"binary zero inside a line", [] { return withLine(9, std::string("       2  1 \0         w 6\n", 26)); }},
};
// clang-format on

TEST_F(SettingsTest, DamagedTableIsResetAndKeptAside) {
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        plat::headless::configure(plat::headless::Config{});
        view.viewWidth = 0;
        options.renderStyle = StyleHalftone;
        options.waveMixEnabled = 0;
        scores.lastEnteredName[0] = 0;
        std::error_code ec;
        fs::remove("pelikor.ini.bad", ec);
        std::string bytes = d.make();
        writeFile("pelikor.ini", bytes);

        EXPECT_EQ(readSettings(), 1);
        EXPECT_TRUE(isDefaultTable());
        expectDamageMessageOnce();
        // Lines 1 and 2 keep what was read.
        EXPECT_EQ(view.viewWidth, 700);
        EXPECT_EQ(options.renderStyle, 2);
        EXPECT_EQ(options.waveMixEnabled, 1);
        EXPECT_STREQ(scores.lastEnteredName, "Alice");
        EXPECT_EQ(readFile("pelikor.ini.bad"), bytes);
        EXPECT_EQ(readFile("pelikor.ini"), bytes);  // nothing written yet
    }
}

// Each damaged file read is kept under the first free name; whatever holds
// a name already (a link included) is left as it is.
TEST_F(SettingsTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    fs::create_directory("elsewhere");
    writeFile("elsewhere/target", "not the game's");
    fs::create_symlink("elsewhere/target", "pelikor.ini.bad.1");
    std::vector<std::string> damaged;
    for (int i = 0; i < 3; ++i) {
        damaged.push_back(withLine(5 + i, "   10001  2 Tessalondri 919913999\n"));
        writeFile("pelikor.ini", damaged.back());
        EXPECT_EQ(readSettings(), 1);
        EXPECT_TRUE(isDefaultTable());
    }
    EXPECT_EQ(readFile("pelikor.ini.bad"), damaged[0]);
    EXPECT_EQ(readFile("pelikor.ini.bad.2"), damaged[1]);
    EXPECT_EQ(readFile("pelikor.ini.bad.3"), damaged[2]);
    EXPECT_EQ(readFile("elsewhere/target"), "not the game's");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("pelikor.ini.bad.1")));
}

// Without a copy the damaged file is the only record of its scores: it is
// never written over, and the game says why on standard error.
TEST_F(SettingsTest, ADamagedFileThatCanNotBeCopiedIsLeftAlone) {
    std::string bytes = withLine(5, "   10001  2 Tessalondri 919913999\n");
    writeFile("pelikor.ini", bytes);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 200;  // below the file, above the line on standard error
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(readSettings(), 1);
    std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(said,
              "pelikor: the damaged pelikor.ini could not be copied aside (File too large): it is left as it is\n");
    expectDamageMessageOnce();
    EXPECT_FALSE(fs::exists("pelikor.ini.bad"));
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
}

TEST_F(SettingsTest, EmptyFileIsADamagedTable) {
    writeFile("pelikor.ini", "");
    EXPECT_EQ(readSettings(), 1);
    EXPECT_TRUE(isDefaultTable());
    expectDamageMessageOnce();
    // Nothing read: every value stays at its start value.
    EXPECT_EQ(view.viewWidth, 0);
    EXPECT_EQ(options.renderStyle, StyleHalftone);
    EXPECT_EQ(options.bgmEnabled, 0);
    EXPECT_STREQ(scores.lastEnteredName, "");
    EXPECT_TRUE(fs::exists("pelikor.ini.bad"));
}

// The placement line is read whole: however long it is, the name and the
// table are the lines after it.
TEST_F(SettingsTest, PlacementLineIsReadWholeHoweverLong) {
    struct Case {
        const char* what;
        std::string line;
        int left, top, height;
    };
    // clang-format off
    const Case cases[] = {
        {"97 characters and the newline", "10 20 640 470 1 0 1 0" + std::string(76, ' ') + "\n", 10, 20, 470},
        {"98 characters and more", "11 21 641 471 1 0 1 0" + std::string(77, ' ') + "   Split\n", 11, 21, 471},
        {"one number of 120 digits", "12 " + std::string(120, '9') + " 642 472 1 0 1 0\n", 12, INT32_MAX, 472},
        {"ten thousand spaces at the end", "13 23 643 473 1 0 1 0" + std::string(10000, ' ') + "\r\n", 13, 23, 473},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("pelikor.ini", withLine(0, c.line));
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(boxCount(), 0u);
        EXPECT_EQ(view.windowLeft, c.left);
        EXPECT_EQ(view.windowTop, c.top);
        EXPECT_EQ(view.viewHeight, c.height);
        EXPECT_STREQ(scores.lastEnteredName, "Alice");
        expectValidTable();
        EXPECT_FALSE(fs::exists("pelikor.ini.bad"));
    }
}

TEST_F(SettingsTest, DamagedTableIsWrittenBackAsTheDefaults) {
    // The score says 10001 while the check still stands for 10000.
    std::string bytes = withLine(5, "   10001  2 Tessalondri 919913999\n");
    writeFile("pelikor.ini", bytes);
    ASSERT_EQ(readSettings(), 1);
    ASSERT_EQ(writeSettings(), 1);
    // The next start reads the defaults without a message; the player's
    // table is still in the copy.
    plat::headless::configure(plat::headless::Config{});
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_TRUE(isDefaultTable());
    // The save replaces pelikor.ini but leaves the copy beside it alone.
    EXPECT_EQ(readFile("pelikor.ini.bad"), bytes);
}

// --- writing ---------------------------------------------------------------

TEST_F(SettingsTest, WritesTheColumnLayout) {
    setSampleState();
    pelikor::srand(1);
    ASSERT_EQ(writeSettings(), 1);
    std::vector<std::string> lines = splitLines(readFile("pelikor.ini"));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "100 50 700 463 2 1 0 1");
    EXPECT_EQ(lines[1], "      Alice");
    for (int i = 0; i < 10; ++i) {
        const std::string& l = lines[2 + i];
        char head[64];
        std::snprintf(head, sizeof head, "%8d %2d %11s ", validTable[i].score, validTable[i].stageCode + 1,
                      validTable[i].name);
        EXPECT_EQ(l.substr(0, 24), head) << i;
        int64_t v = -1;
        EXPECT_TRUE(decodeCheckString(l.substr(24).c_str(), v)) << l;
        EXPECT_EQ(v, validTable[i].score) << l;
    }
    // Eleven characters fill columns 12 to 22 with no leading space.
    EXPECT_EQ(lines[3].substr(11, 13), " ABCDEFGHIJK ");
    EXPECT_EQ(filesHere(), savedFiles);
}

TEST_F(SettingsTest, WriteThenReadGivesTheSameState) {
    setSampleState();
    std::strcpy(scores.highScores[0].name, "  lead sp");  // leading spaces are lost
    scores.highScores[9].score = 1162261466;              // the largest that fits
    scores.highScores[7].score = 123456789;               // wider than its eight columns
    scores.highScores[8].stageCode = 10;
    pelikor::srand(0xC0FFEE);
    ASSERT_EQ(writeSettings(), 1);

    HighScoreEntry written[10];
    std::memcpy(written, scores.highScores, sizeof written);
    std::memset(scores.highScores, 0, sizeof scores.highScores);
    scores.lastEnteredName[0] = 0;
    view.windowLeft = view.windowTop = view.viewWidth = view.viewHeight = 0;

    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_EQ(view.windowLeft, 100);
    EXPECT_EQ(view.viewHeight, 463);
    EXPECT_STREQ(scores.lastEnteredName, "Alice");
    EXPECT_STREQ(scores.highScores[0].name, "lead sp");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(scores.highScores[i].score, written[i].score) << i;
        EXPECT_EQ(scores.highScores[i].stageCode, written[i].stageCode) << i;
        if (i) {
            EXPECT_STREQ(scores.highScores[i].name, written[i].name) << i;
        }
    }
}

TEST_F(SettingsTest, ScoreOfThreeToTheNineteenDoesNotReadBack) {
    setSampleState();
    scores.highScores[0].score = 1162261467;
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readSettings(), 1);
    EXPECT_TRUE(isDefaultTable());
    expectDamageMessageOnce();
}

TEST_F(SettingsTest, OneRandPerCheckCharacterWritten) {
    setSampleState();
    // Check lengths of the sample table: 10 10 10 9 9 8 2 1 1 1.
    const int characters = 61;
    pelikor::srand(777);
    ASSERT_EQ(writeSettings(), 1);
    // The next number shows where the save left the generator. One draw more or fewer would put it
    // at another place in the sequence than the 61 draws replayed below.
    int next = pelikor::rand();
    pelikor::srand(777);
    for (int i = 0; i < characters; ++i) pelikor::rand();
    EXPECT_EQ(pelikor::rand(), next);
}

TEST_F(SettingsTest, PlacementComesFromTheWindowsRestoredRectangle) {
    setSampleState();
    static const plat::WindowClass wc{"SettingsTestWindow", plat::defWindowProc, nullptr};
    plat::registerClass(wc);
    plat::Window* w = plat::createWindow("SettingsTestWindow", "t", 30, 40, 500, 400);
    ASSERT_NE(w, nullptr);
    view.mainWindow = w;
    plat::Rect r = plat::getNormalRect(w);
    ASSERT_EQ(writeSettings(), 1);
    view.mainWindow = nullptr;
    plat::destroyWindow(w);
    char expected[80];
    std::snprintf(expected, sizeof expected, "%d %d %d %d 2 1 0 1", r.left, r.top, r.right - r.left, r.bottom - r.top);
    EXPECT_EQ(splitLines(readFile("pelikor.ini"))[0], expected);
}

// --- the safe rewrite ------------------------------------------------------

TEST_F(SettingsTest, RewriteFollowsASymbolicLinkToItsTarget) {
    fs::create_directory("store");
    writeFile("store/real.ini", "old\n");
    fs::create_symlink("store/real.ini", "pelikor.ini");
    setSampleState();
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("pelikor.ini")));
    EXPECT_EQ(splitLines(readFile("store/real.ini"))[0], "100 50 700 463 2 1 0 1");
    EXPECT_EQ(filesHere("store"), std::vector<std::string>{"real.ini"});
}

// A link that leads to no regular file is never written through: a link to
// nothing is no file and is replaced; a link to a folder is refused.
TEST_F(SettingsTest, LinkToNothingIsReplacedAndLinkToAFolderRefused) {
    fs::create_directory("store");
    struct Case {
        const char* what;
        const char* target;
        int written;
        bool linkStays;
    };
    // clang-format off
    const Case cases[] = {
        {"a link to nothing", "store/missing.ini", 1, false},
        {"a chain ending in nothing", "store/link2", 1, false},
        {"a link into a folder that isn't there", "nowhere/pelikor.ini", 1, false},
        {"a link to a folder", "store", 0, true},
    };
    // clang-format on
    fs::create_symlink("missing2.ini", "store/link2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove("pelikor.ini", ec);
        fs::create_symlink(c.target, "pelikor.ini");
        EXPECT_EQ(readSettings(), 0);
        EXPECT_TRUE(isDefaultTable());
        setSampleState();
        EXPECT_EQ(writeSettings(), c.written);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status("pelikor.ini")), c.linkStays);
        if (c.written) {
            EXPECT_EQ(splitLines(readFile("pelikor.ini")).size(), 12u);
        }
        EXPECT_EQ(filesHere("store"), std::vector<std::string>{"link2"}) << "nothing made where it pointed";
    }
    EXPECT_FALSE(fs::exists("nowhere"));
    ASSERT_EQ(boxCount(), 1u) << "the refused save says so";
    EXPECT_NE(plat::headless::messageBoxes()[0].text.find("pelikor.ini"), std::string::npos);
}

TEST_F(SettingsTest, RewriteKeepsTheFilesPermissions) {
    writeFile("pelikor.ini", "old\n");
    // Narrower than what a new file normally gets, so a replacement that didn't take over the old
    // permissions would show.
    fs::permissions("pelikor.ini", fs::perms::owner_read | fs::perms::owner_write);
    setSampleState();
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(fs::status("pelikor.ini").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Beside the file: what a writer killed part way left, and what other games
// writing at the same moment are filling. Only the abandoned file goes.
TEST_F(SettingsTest, TemporaryFilesOfOthersAreLeftAlone) {
    struct Case {
        const char* what;
        const char* name;
        bool folder;   // a folder of that name, with a file in it
        bool held;     // a live writer has it open and locked
        bool removed;  // gone after the save
    };
    // clang-format off
    const Case cases[] = {
        {"abandoned by a killed writer", "pelikor.ini.tmp.k1lled", false, false, true},
        {"being filled by another game", "pelikor.ini.tmp.fill1n", false, true, false},
        {"the fixed name, being filled by another game", "pelikor.ini.tmp", false, true, false},
        {"a folder of the fixed name", "pelikor.ini.tmp", true, false, false},
        {"a folder of the pattern", "pelikor.ini.tmp.f0lder", true, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = joinLines(validFileLines());
        writeFile("pelikor.ini", bytes);
        int holder = -1;
        if (c.folder) {
            fs::create_directory(c.name);
            writeFile((std::string(c.name) + "/inside").c_str(), "x");
        } else {
            writeFile(c.name, "half a fi");
            if (c.held) {
                holder = open(c.name, O_WRONLY | O_CLOEXEC);
                ASSERT_GE(holder, 0);
                ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
            }
        }
        setSampleState();
        EXPECT_EQ(writeSettings(), 1);
        EXPECT_EQ(splitLines(readFile("pelikor.ini")).size(), 12u);
        EXPECT_NE(readFile("pelikor.ini"), bytes);
        EXPECT_EQ(fs::exists(c.name), !c.removed);
        if (!c.folder && !c.removed) {
            EXPECT_EQ(readFile(c.name), "half a fi");
        }
        std::vector<std::string> expected = savedFiles;
        if (!c.removed) expected.push_back(c.name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesHere(), expected);
        if (holder >= 0) close(holder);
        std::error_code ec;
        fs::remove_all(c.name, ec);
    }
}

// Two games saving into one folder at the same time: whoever reads the file
// in between finds one whole table or the other, never a part of one.
TEST_F(SettingsTest, ConcurrentSavesAlwaysLeaveAWholeTable) {
    setSampleState();
    ASSERT_EQ(writeSettings(), 1);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            std::strcpy(scores.lastEnteredName, w ? "Second" : "First");
            bool ok = true;
            for (int i = 0; i < 150; ++i) ok = writeSettings() == 1 && ok;
            _exit(ok ? 0 : 1);
        }
    }
    int polls = 0, broken = 0, running = 2;
    while (running) {
        std::FILE* f = std::fopen("pelikor.ini", "r");
        if (!f || !readSettingsFrom(f)) ++broken;
        if (f) std::fclose(f);
        ++polls;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
                pid = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(broken, 0) << "of " << polls << " reads";
    EXPECT_EQ(filesHere(), savedFiles);
}

// A new score put into the table as the high-score screen puts it.
void rankIn(int32_t score, const char* name) {
    HighScoreEntry e{score, 2, {}};
    std::strcpy(e.name, name);
    int rank = rankAmong(scores.highScores, e);
    ASSERT_LT(rank, 10);
    for (int i = 8; i >= rank; i--) scores.highScores[i + 1] = scores.highScores[i];
    scores.highScores[rank] = e;
}

int rowOf(const char* name) {
    for (int i = 0; i < 10; ++i)
        if (std::strcmp(scores.highScores[i].name, name) == 0) return i;
    return -1;
}

// Two games started from the same table, each ranking in a score, save at
// the same moment: each save merges into what the other saved, and both
// rows are in the file.
TEST_F(SettingsTest, TwoGamesSavingSideBySideKeepBothNewRows) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        writeFile("pelikor.ini", joinLines(validFileLines()));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                close(go[1]);
                bool ok = readSettings() == 1;
                char start;
                ok = read(go[0], &start, 1) == 0 && ok;  // both have read the table
                rankIn(w ? 45000 : 35000, w ? "Second" : "First");
                ok = writeSettings() == 1 && ok;
                _exit(ok ? 0 : 1);
            }
        }
        close(go[0]);
        usleep(2000);
        close(go[1]);
        for (pid_t pid : writers) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_EQ(readSettings(), 1);
        EXPECT_EQ(rowOf("Second"), 1);
        EXPECT_EQ(rowOf("First"), 3);
        EXPECT_EQ(scores.highScores[9].score, 2) << "the two lowest rows made room";
    }
}

// A save reads the file again and ranks this game's new rows into it as a
// new score ranks: an equal score below the one stored before it.
TEST_F(SettingsTest, ASaveMergesNewRowsIntoWhatAnotherGameSaved) {
    writeFile("pelikor.ini", joinLines(validFileLines()));
    ASSERT_EQ(readSettings(), 1);  // this game starts
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        bool ok = readSettings() == 1;
        rankIn(41000, "Other");
        rankIn(100, "OtherLow");
        _exit(ok && writeSettings() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    rankIn(41000, "Mine");
    rankIn(7, "MineLow");
    ASSERT_EQ(writeSettings(), 1);
    // The merged table is the game's own from here, and a second save adds
    // nothing twice.
    ASSERT_EQ(writeSettings(), 1);
    const char* const expected[10] = {"Ace Pilot",   "ABCDEFGHIJK", "Other", "Mine",     "two  ",
                                      "Tessalondri", "x",           "y",     "OtherLow", "MineLow"};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "read back" : "in memory");
        for (int i = 0; i < 10; ++i) EXPECT_STREQ(scores.highScores[i].name, expected[i]) << i;
        ASSERT_EQ(readSettings(), 1);
    }
}

// A save that fails says so, naming the file and why, and keeps the new row
// in memory; the save at exit writes it once the disk takes it again.
TEST_F(SettingsTest, AFailedSaveSaysSoAndTheRowIsSavedAtExit) {
    struct Case {
        const char* what;
        SaveMoment moment;
        const char* told;  // the end of the box's text and of the line
        const char* said;
    };
    // clang-format off
    const Case cases[] = {
        {"at the high-score screen", SaveInPlay, "ハイスコアは終了するときにもう一度保存します。",
         "the high scores are kept and saved again at exit"},
        {"at exit", SaveAtExit, "今回のハイスコアは保存されていません。", "this game's new high scores are lost"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::configure(plat::headless::Config{});
        std::string bytes = joinLines(validFileLines());
        writeFile("pelikor.ini", bytes);
        ASSERT_EQ(readSettings(), 1);
        rankIn(60000, "New");
        // A file-size limit stands in for a full disk.
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 200;  // below the file, above the line on standard error
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        testing::internal::CaptureStderr();
        int written = writeSettings(c.moment);
        std::string said = testing::internal::GetCapturedStderr();
        setrlimit(RLIMIT_FSIZE, &old);

        EXPECT_EQ(written, 0);
        EXPECT_EQ(readFile("pelikor.ini"), bytes);
        EXPECT_EQ(said, std::string("pelikor: pelikor.ini could not be saved (File too large): ") + c.said + "\n");
        ASSERT_EQ(boxCount(), 1u);
        const auto& box = plat::headless::messageBoxes()[0];
        EXPECT_EQ(box.caption, "PELIKOR ERROR");
        EXPECT_EQ(box.text, std::string("pelikor.iniに保存できませんでした（File too large）。\n") + c.told);
        EXPECT_EQ(rowOf("New"), 0) << "kept in memory";

        ASSERT_EQ(writeSettings(SaveAtExit), 1);
        ASSERT_EQ(readSettings(), 1);
        EXPECT_EQ(rowOf("New"), 0);
        EXPECT_EQ(boxCount(), 1u);
    }
}

TEST_F(SettingsTest, FailedWriteLeavesTheStoredFileWhole) {
    // A file-size limit stands in for a full disk: the write of the new text
    // fails part way.
    std::string bytes = joinLines(validFileLines());
    writeFile("pelikor.ini", bytes);
    setSampleState();
    std::strcpy(scores.lastEnteredName, "Changed");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int written = writeSettings();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(written, 0);
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
    EXPECT_EQ(filesHere(), savedFiles);
}

// The real program under a file-size limit, started with the signal as a
// shell leaves it: the save at the high-score screen and the one at exit are
// refused, and the game plays on to its end.
TEST_F(SettingsTest, FileSizeLimitRefusesTheSaveWithoutEndingTheProgram) {
    std::string bytes = joinLines(validFileLines());
    writeFile("pelikor.ini", bytes);
    writeFile("script.txt", "3000 tap RETURN\n4000 command 111\n");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(PELIKOR_BINARY_DIR "/pelikor-run", "pelikor-run", "--workdir", ".", "--script", "script.txt", "--until",
              "6000", nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string trace;
    char block[4096];
    for (ssize_t n; (n = read(out[0], block, sizeof block)) > 0;) trace.append(block, size_t(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(trace.find("4000 mode ModeHighScore\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("6000 music \"close bgm\"\n"), std::string::npos) << trace;
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
    for (const std::string& name : filesHere())
        EXPECT_TRUE(name.rfind("pelikor.ini.", 0) == std::string::npos || name == "pelikor.ini.lock") << name;
}

// --- files and folders that can't be used ----------------------------------

TEST_F(SettingsTest, ReadOnlyFileIsNeitherReplacedNorReported) {
    std::string bytes = joinLines(validFileLines());
    writeFile("pelikor.ini", bytes);
    // "nobody" owns the folder and could replace the file by renaming another over it. The save
    // therefore has to respect the permissions of the file itself.
    chmod("pelikor.ini", 0444);
    OrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
    EXPECT_EQ(readSettings(), 1);
    expectValidTable();
    setSampleState();
    // Nothing written, so no check characters drawn either.
    pelikor::srand(5);
    // The refusal must come before the table is formatted, and the unchanged generator below
    // proves that it does.
    EXPECT_EQ(writeSettings(), 0);
    int next = pelikor::rand();
    pelikor::srand(5);
    EXPECT_EQ(next, pelikor::rand());
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
    EXPECT_EQ(filesHere(), std::vector<std::string>{"pelikor.ini"});
    EXPECT_EQ(boxCount(), 0u);
}

// A table that is there but can't be read is not taken for a missing one:
// the game plays with the defaults, says so once, and writes nothing over it.
TEST_F(SettingsTest, UnreadableFileGivesTheDefaultsAndStaysAsItIs) {
    struct Case {
        const char* what;
        mode_t mode;
        bool ours;
    };
    // clang-format off
    const Case cases[] = {
        {"no permissions at all", 0000, true},
        {"write-only", 0200, true},
        {"another user's, writable by all but readable by none", 0602, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = joinLines(validFileLines());
        fs::remove("pelikor.ini");
        writeFile("pelikor.ini", bytes);
        if (c.ours && geteuid() == 0) {
            ASSERT_EQ(chown("pelikor.ini", 65534, 65534), 0);
        }
        chmod("pelikor.ini", c.mode);
        {
            OrdinaryUser user;
            if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
            view.viewWidth = 0;
            testing::internal::CaptureStderr();
            EXPECT_EQ(readSettings(), 0);
            std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(view.viewWidth, 640);
            EXPECT_TRUE(isDefaultTable());
            setSampleState();
            testing::internal::CaptureStderr();
            EXPECT_EQ(writeSettings(), 0);
            said += testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("pelikor.ini"), std::string::npos) << said;
            EXPECT_EQ(boxCount(), 0u);
            EXPECT_EQ(filesHere(), std::vector<std::string>{"pelikor.ini"});
        }
        // Read back with the test's own rights.
        EXPECT_EQ(readFile("pelikor.ini"), bytes);
    }
}

TEST_F(SettingsTest, ReadOnlyWorkingFolderGetsNothingWritten) {
    std::string bytes = joinLines(validFileLines());
    writeFile("pelikor.ini", bytes);
    chmod("pelikor.ini", 0666);  // the file itself could be written in place
    chmod(".", 0555);
    OrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
    EXPECT_EQ(readSettings(), 1);
    setSampleState();
    std::strcpy(scores.lastEnteredName, "Changed");
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
    EXPECT_EQ(filesHere(), std::vector<std::string>{"pelikor.ini"});
    EXPECT_EQ(boxCount(), 0u);
}

// With no file to read, the defaults apply, and the save can't create one. Neither is reported in
// a message box.
TEST_F(SettingsTest, ReadOnlyEmptyWorkingFolderStaysEmpty) {
    chmod(".", 0555);
    OrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
    EXPECT_EQ(readSettings(), 0);
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_TRUE(filesHere().empty());
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(SettingsTest, DamagedFileInAReadOnlyFolderStillShowsTheMessage) {
    std::string bytes = withoutLine(4);
    writeFile("pelikor.ini", bytes);
    // The ".bad" copy can't be created here, and failing to make it must not suppress the message
    // or the reset.
    chmod(".", 0555);
    OrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
    EXPECT_EQ(readSettings(), 1);
    EXPECT_TRUE(isDefaultTable());
    expectDamageMessageOnce();
    EXPECT_EQ(writeSettings(), 0);
    // Neither a ".bad" copy nor a temporary file has appeared.
    EXPECT_EQ(filesHere(), std::vector<std::string>{"pelikor.ini"});
    EXPECT_EQ(readFile("pelikor.ini"), bytes);
}

TEST_F(SettingsTest, UnreadableWorkingFolderGivesTheDefaults) {
    writeFile("pelikor.ini", joinLines(validFileLines()));
    // Without search permission on the folder the file in it can't be reached. The folder can't be
    // listed either, so this test doesn't call filesHere.
    chmod(".", 0000);
    OrdinaryUser user;
    if (!user.active()) GTEST_SKIP() << "permissions can't be dropped here";
    EXPECT_EQ(readSettings(), 0);
    EXPECT_TRUE(isDefaultTable());
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_EQ(boxCount(), 0u);
}

// These hold for root as well: no permission can make them usable.

// Only a regular file is read or replaced; anything else of the name counts
// as no file for reading, and stays as it is.
TEST_F(SettingsTest, WhatIsNoRegularFileIsNoFileAndStays) {
    struct Case {
        const char* what;
        void (*make)();
        bool (*stillThere)();
        const char* reason;
    };
    // clang-format off
    const Case cases[] = {
        {"a folder", [] { fs::create_directory("pelikor.ini"); }, [] { return fs::is_directory("pelikor.ini"); },
         "Is a directory"},
        {"a named pipe with no writer", [] { ASSERT_EQ(mkfifo("pelikor.ini", 0666), 0); },
         [] { return fs::is_fifo("pelikor.ini"); }, "not a regular file"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::configure(plat::headless::Config{});
        view.viewWidth = 0;
        c.make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(readSettings(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(view.viewWidth, 640);
        EXPECT_TRUE(isDefaultTable());
        // A save that can't go ahead says so once, naming the file.
        testing::internal::CaptureStderr();
        EXPECT_EQ(writeSettings(), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_TRUE(c.stillThere());
        EXPECT_EQ(filesHere(), std::vector<std::string>{"pelikor.ini"});
        ASSERT_EQ(boxCount(), 1u);
        EXPECT_EQ(plat::headless::messageBoxes()[0].text, savedFailedText(c.reason));
        std::error_code ec;
        fs::remove_all("pelikor.ini", ec);
    }
}

TEST_F(SettingsTest, RemovedWorkingFolderGetsNothingWritten) {
    // The folder is still empty, so rmdir is enough. The process stays inside it, and relative
    // names lead nowhere from here on.
    ASSERT_EQ(rmdir(dir.c_str()), 0);
    EXPECT_EQ(readSettings(), 0);
    EXPECT_TRUE(isDefaultTable());
    setSampleState();
    EXPECT_EQ(writeSettings(), 0);
    // The save must not bring the folder back.
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(boxCount(), 0u);
}

}  // namespace
