/*
 * Runs the build's model compiler as a separate process on damaged copies of the shipped models
 * and checks how it exits, what it prints and whether it leaves an output file. The fixture gives
 * each test its own temporary copy; the tests change model files or the model list there, call the
 * compiler, and then search the captured error text for a fragment of the expected reason. Tests
 * that go through a table of faults rebuild the copy for every row, so one fault can't hide or
 * cause another. The last test reads the output itself to check how models are numbered.
 */
#include <gtest/gtest.h>

#include "support/systems.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the real model set with one model file rewritten, compiled by
// the build's own model compiler.
class ModelCompiler : public ::testing::Test {
public:
    // The process id in the name keeps test processes running at the same time apart. Whatever an
    // earlier process with the same id left behind is removed before the copy, so neither a stale
    // out.cpp nor an edited model can leak in.
    void SetUp() override {
        PELIKOR_SKIP_ON_WINDOWS("the model compiler is a tool of the build machine");
        dir = fs::temp_directory_path() / ("pelikor-models-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(fs::path(PELIKOR_SOURCE_DIR) / "resources" / "models", dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first line that starts with `from` in NAME.obj.
    void edit(const std::string& name, const std::string& from, const std::string& to) {
        fs::path p = dir / (name + ".obj");
        std::ifstream in(p);
        std::stringstream out;
        std::string line;
        bool done = false;
        while (std::getline(in, line)) {
            // rfind with position 0 matches only at the start of the line, so this is a prefix
            // test. After the first hit `done` lets later lines with the same prefix through
            // unchanged.
            if (!done && line.rfind(from, 0) == 0) {
                out << to << "\n";
                done = true;
            } else {
                out << line << "\n";
            }
        }
        // A prefix that matches nothing fails here, before the file is rewritten. The assertion
        // leaves only this helper, not the test that called it, so the test then runs on with the
        // model unchanged.
        ASSERT_TRUE(done) << from;
        in.close();
        std::ofstream(p) << out.str();
    }
    void append(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".obj"), std::ios::app) << text;
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".obj")) << text; }

    // Replaces the model list's line that starts with `from`; an empty `to` drops it.
    void list(const std::string& from, const std::string& to) {
        std::ifstream in(dir / "table.txt");
        std::stringstream out;
        std::string line;
        bool done = false;
        while (std::getline(in, line)) {
            // The added space makes the whole first word match: "SHOT" can't hit an entry whose
            // file name merely begins with SHOT. An entry followed by a tab would not be found.
            if (!done && line.rfind(from + " ", 0) == 0) {
                if (!to.empty()) out << to << "\n";
                done = true;
            } else {
                out << line << "\n";
            }
        }
        ASSERT_TRUE(done) << from;
        in.close();
        std::ofstream(dir / "table.txt") << out.str();
    }

    // Runs the compiler; returns its exit status, stderr in `messages`.
    int compile(const std::string& options = "") {
        // Paths are quoted so that directories with spaces survive the shell. The options go in
        // unquoted, so several can be passed in one string and an empty string adds no argument.
        std::string command = std::string("\"") + PELIKOR_BINARY_DIR + "/pelikor-model-compiler\" " + options + " \"" +
                              dir.string() + "\" \"" + (dir / "out.cpp").string() + "\" 2>\"" +
                              (dir / "err.txt").string() + "\"";
        // On POSIX std::system returns a wait status, not the plain exit code, so callers should
        // compare it only with zero.
        int status = std::system(command.c_str());
        std::ifstream err(dir / "err.txt");
        // assign replaces the old text, so `messages` holds only the latest run's output.
        messages.assign(std::istreambuf_iterator<char>(err), {});
        return status;
    }

    fs::path dir;
    std::string messages;
};

}  // namespace

TEST_F(ModelCompiler, TheShippedModelsCompile) {
    // This is the control for the failure tests: the untouched copy has to compile, otherwise a
    // nonzero status elsewhere would prove nothing about the damage done there.
    EXPECT_EQ(compile(), 0) << messages;
    EXPECT_TRUE(fs::exists(dir / "out.cpp"));
}

TEST_F(ModelCompiler, BrokenModelsFailWithTheirReason) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and receive the
        // fixture as an argument. They can reach its helpers because those are public.
        void (*breakIt)(ModelCompiler&);
        const char* message;
    } cases[] = {
        {"index", [](ModelCompiler& t) { t.append("MODEL57", "f 1 2 9\n"); }, "vertex index out of range"},
        {"corners", [](ModelCompiler& t) { t.append("MODEL57", "f 1 2 3 4 1 2 3 4 1\n"); }, "3 to 8 corners"},
        {"two corners", [](ModelCompiler& t) { t.append("MODEL57", "f 1 2\n"); }, "3 to 8 corners"},
        {"planar", [](ModelCompiler& t) { t.edit("MODEL57", "v ", "v 0.0 0.0 25.0"); }, "not planar"},
        {"radius", [](ModelCompiler& t) { t.append("MODEL60", "# radius 1.0\n"); }, "below the farthest vertex"},
        {"count", [](ModelCompiler& t) { t.append("PELIKOR", "v 0 0 0\n"); }, "vertices: 35, stated 34"},
        {"material", [](ModelCompiler& t) { t.append("MODEL57", "usemtl nothing\n"); }, "unknown material"},
        {"rewritten",
         [](ModelCompiler& t) {
             // The streak as it once was: 200 long, stretched to 3000 in the opening.
             t.edit("MODEL63", "v 1500.0000 0.0000 2", "v 99.98 0 2");
             // The four prefixes differ in the sign of x or z, and an edited line starts with
             // 99.98 or -99.98, so no later edit can match it again. Each edit therefore moves a
             // different corner.
             t.edit("MODEL63", "v 1500.0000 0.0000 -2", "v 99.98 0 -2");
             t.edit("MODEL63", "v -1500.0000 0.0000 -2", "v -99.98 0 -2");
             t.edit("MODEL63", "v -1500.0000 0.0000 2", "v -99.98 0 2");
         },
         "does not hold vertex 0 where the game moves it"},
        {"largest", [](ModelCompiler& t) { t.append("MODEL60", "# radius 9000\n"); }, "larger radius than model 61"},
    };
    for (const Case& c : cases) {
        // The fixture's own setup runs once per test, not once per row, so the copy is rebuilt by
        // hand. Without this the second row would still contain the first row's bad face and could
        // fail for that reason.
        TearDown();
        SetUp();
        c.breakIt(*this);
        SCOPED_TRACE(c.name);
        EXPECT_NE(compile(), 0);
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        // A failed run must leave no output, or a build could pick up a table made from a broken
        // model.
        EXPECT_FALSE(fs::exists(dir / "out.cpp"));
    }
}

TEST_F(ModelCompiler, ConcaveFaceFails) {
    // A dart: four corners in one plane, one turning the wrong way.
    append("MODEL57", "v 0 0 0\nv 10 5 0\nv 0 10 0\nv 3 5 0\nf 5 6 7 8\n");
    // Going round from (10, 5), the cross products of neighbouring edges are 100, 35, -30 and 35:
    // only the corner at (3, 5) turns the other way. Every z is 0, so the planarity check has
    // nothing to object to and the convexity check must be the one that speaks.
    EXPECT_NE(compile(), 0);
    EXPECT_NE(messages.find("not convex"), std::string::npos) << messages;
}

TEST_F(ModelCompiler, ARewrittenCueMustFaceTheCameraThatShowsIt) {
    // The last boss's core as one upright card across the field: its +x side
    // faces the ship's camera once the boss is turned toward the ship.
    auto card = [](const char* front, const char* back) {
        // Both faces use the same four corners. The order 1 2 3 4 gives a normal along +x and 4 3
        // 2 1 one along -x, so `front` is the material seen from +x.
        return std::string("mtllib CA1.mtl\nv 0 -50 -50\nv 0 50 -50\nv 0 50 50\nv 0 -50 50\n") + "usemtl " + front +
               "\nf 1 2 3 4\nusemtl " + back + "\nf 4 3 2 1\n";
    };
    // Only CA1's own line is asked for: other models may still be pending.
    write("CA1", card("m4", "m0"));
    // The status is ignored on purpose, since another model may fail the strict run; only the
    // absence of a CA1 line counts.
    compile("--strict");
    EXPECT_EQ(messages.find("CA1:"), std::string::npos) << messages;
    // The same card with its materials swapped puts material 4 on the -x side, so only the facing
    // differs between the accepted and the refused model.
    write("CA1", card("m0", "m4"));
    EXPECT_NE(compile("--strict"), 0);
    EXPECT_NE(messages.find("CA1: error: the eye (material 4) is on no face that faces the stage camera"),
              std::string::npos)
        << messages;
}

TEST_F(ModelCompiler, AFaultyModelListWritesNeitherTheTableNorTheNumbers) {
    struct Case {
        const char* name;
        void (*breakIt)(ModelCompiler&);
        const char* message;
    } cases[] = {
        {"no id", [](ModelCompiler& t) { t.list("SHOT", "SHOT"); }, "holds a model's file, its ModelId"},
        {"odd mark", [](ModelCompiler& t) { t.list("SHOT", "SHOT ModelShot film"); }, "at most \"unnamed\""},
        {"id", [](ModelCompiler& t) { t.list("SHOT", "SHOT Shot"); }, "'Shot' is not a ModelId"},
        {"id sign", [](ModelCompiler& t) { t.list("SHOT", "SHOT Model-Shot"); }, "'Model-Shot' is not a ModelId"},
        {"path", [](ModelCompiler& t) { t.list("SHOT", "../SHOT ModelShot"); }, "'../SHOT' is not a file name"},
        {"same id", [](ModelCompiler& t) { t.list("SHOT", "SHOT ModelPelikor"); }, "ModelPelikor is listed twice"},
        {"same file", [](ModelCompiler& t) { t.list("SHOT", "PELIKOR ModelShot"); }, "PELIKOR is listed twice"},
        {"name after none", [](ModelCompiler& t) { t.list("MISSILE3", "MISSILE3 ModelMissile3 unnamed"); },
         "a named model after an unnamed one"},
        {"first unnamed", [](ModelCompiler& t) { t.list("PELIKOR", "PELIKOR ModelPelikor unnamed"); },
         "the first model must bear a name"},
        {"empty", [](ModelCompiler& t) { std::ofstream(t.dir / "table.txt") << "# nothing\n"; }, "must bear a name"},
        {"missing", [](ModelCompiler& t) { fs::remove(t.dir / "table.txt"); }, "cannot open the model list"},
    };
    for (const Case& c : cases) {
        // Both the table and the numbers are derived from the list, so each fault is tried in both
        // modes, with a fresh copy for each.
        for (const char* mode : {"", "--ids"}) {
            TearDown();
            SetUp();
            c.breakIt(*this);
            SCOPED_TRACE(std::string(c.name) + " " + mode);
            EXPECT_NE(compile(mode), 0);
            EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
            EXPECT_FALSE(fs::exists(dir / "out.cpp"));
        }
    }
}

TEST_F(ModelCompiler, ModelsAreNumberedInTheirListsOrder) {
    // A model put in ahead of SHOT moves it and every model after it on.
    std::ofstream(dir / "table.txt") << "# two and a film model\nPELIKOR ModelPelikor\nMISSILE1 ModelMissile1\n"
                                        "SHOT ModelShot\nMODEL57 ModelHatch unnamed\n";
    // Here the output path receives a header of numbers instead of the model table. An assertion
    // is used because the searches below would be meaningless without that file.
    ASSERT_EQ(compile("--ids"), 0) << messages;
    std::ifstream in(dir / "out.cpp");
    std::string header(std::istreambuf_iterator<char>(in), {});
    // The comment line takes no number, so the four entries get 0 to 3. MODEL57 is counted in
    // ModelCount but not in NamedModelCount, and the last fragment, which runs up to the closing
    // brace, shows that the name array ends at SHOT.
    for (const char* line : {"ModelCount = 4;", "NamedModelCount = 3;", "ModelMissile1 = 1,", "ModelShot = 2,",
                             "ModelHatch = 3,", "\"MISSILE1\",\n    \"SHOT\",\n};"})
        EXPECT_NE(header.find(line), std::string::npos) << line << "\n" << header;
}
