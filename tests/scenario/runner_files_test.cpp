// The runner's own files and ends: its readers take only regular files of
// a bounded size and quote a bad word short; a trace or picture that can't
// be written fails the run; a quit signal saves and ends it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace fs = std::filesystem;

namespace {

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(RunnerFiles, OnlyARegularFileOfBoundedSizeIsReadAsAScriptOrASession) {
    std::string dir = freshDirectory("readers");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    fs::create_directory(dir + "/folder");
    struct Case {
        const char* option;
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {"--script", "/dev/zero", "cannot read /dev/zero: it is not a regular file"},
        {"--script", "pipe", "cannot read pipe: it is not a regular file"},
        {"--script", "folder", "cannot read folder: it is a folder"},
        {"--replay", "/dev/zero", "cannot read /dev/zero: it is not a regular file"},
        {"--replay", "pipe", "cannot read pipe: it is not a regular file"},
        {"--replay", "folder", "cannot read folder: it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.path);
        auto r = runGame(dir, "", {c.option, c.path, "--until", "100"});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.errors.find(c.said), std::string::npos) << r.errors;
    }
    // Past the cap: a sparse file reads as its size without taking the disk.
    std::string big = dir + "/big.txt";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp((64 << 20) + 1);
        out.put('\n');
    }
    for (const char* option : {"--script", "--replay"}) {
        auto r = runGame(dir, "", {option, "big.txt", "--until", "100"});
        EXPECT_NE(r.status, 0) << option;
        EXPECT_NE(r.errors.find("cannot read big.txt: it is larger than 64 MiB"), std::string::npos) << r.errors;
    }
}

// A bad word is quoted short and escaped, whatever it holds.
TEST(RunnerFiles, ABadWordIsQuotedShortAndEscaped) {
    std::string dir = freshDirectory("bad-word");
    struct Case {
        const char* option;
        std::string text;
        const char* said;
    };
    const std::string longWord(100000, 'K');
    const Case cases[] = {
        {"--script", "1000 tap " + longWord + "\n", "script line 1: unknown key \"KKKKKKKKKKKKKKKKKKKKKKKK\"...\n"},
        {"--script", std::string("1000 \x1b[2J\xff\0x\n", 13),
         "script line 1: unknown event \"\\x1b[2J\\xff\\x00x\"\n"},
        {"--replay", "frame 1\n" + longWord + "\n", "session line 2: unknown line \"KKKKKKKKKKKKKKKKKKKKKKKK\"...\n"},
        {"--replay", "frame 1 \"\\\x07\n", "session line 1: unexpected \"\\\"\\\\\\x07\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        write(dir + "/input.txt", c.text);
        auto r = runGame(dir, "", {c.option, "input.txt", "--until", "100"});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.errors.find(c.said), std::string::npos) << r.errors.substr(0, 300);
        EXPECT_LT(r.errors.size(), 200u);
    }
}

// A session over the whole 32-bit clock plays both its frames and ends one
// frame after the last.
TEST(RunnerFiles, ASessionOverTheWholeClockPlaysItsFrames) {
    std::string dir = freshDirectory("whole-clock");
    write(dir + "/session.txt", "frame 0\nframe 4294967295\n");
    auto r = runGame(dir, "", {"--replay", "session.txt"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.trace.find("\n0 music \"close bgm\"\n"), std::string::npos) << "ended at the first frame";
    EXPECT_NE(r.trace.find("\n15 music \"close bgm\"\n"), std::string::npos) << r.trace;
}

// A trace that can't be written whole fails the run, wherever it goes; so
// does a picture of nothing, saying so.
TEST(RunnerFiles, WhatCanNotBeWrittenFailsTheRun) {
    std::string dir = freshDirectory("unwritten");
    const std::string runner = std::string(PELIKOR_BINARY_DIR) + "/pelikor-run";
    write(dir + "/script.txt", "3000 tap RETURN\n");
    struct Case {
        const char* what;
        std::string command;
        const char* said;
    };
    const Case cases[] = {
        {"--trace on a full disk", runner + " --script script.txt --until 5000 --trace /dev/full",
         "pelikor-run: cannot write /dev/full\n"},
        {"the trace on standard output on a full disk", runner + " --script script.txt --until 5000 >/dev/full",
         "pelikor-run: cannot write the trace to standard output\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int raw = std::system(("cd " + dir + " && " + c.command + " 2>stderr.txt").c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
        EXPECT_EQ(readFile(dir + "/stderr.txt"), c.said);
    }
    auto r = runGame(dir, "1000 resize 1 1\n2000 png frame.png\n", {"--until", "3000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("/frame.png: the picture is empty"), std::string::npos) << r.errors;
}

// The terminal closed, a kill, Ctrl+C: the game saves and ends cleanly, and
// the run says it was cut short.
TEST(RunnerFiles, AQuitSignalSavesAndEndsTheRun) {
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        std::string dir = freshDirectory("signal-" + std::to_string(signal));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (!freopen((dir + "/stderr.txt").c_str(), "w", stderr)) _exit(127);
            execl(PELIKOR_BINARY_DIR "/pelikor-run", "pelikor-run", "--workdir", dir.c_str(), "--until", "2000000000",
                  "--trace", (dir + "/trace.txt").c_str(), nullptr);
            _exit(127);
        }
        // Once the game runs: its first mode is in the trace.
        for (int i = 0; i < 500 && readFile(dir + "/trace.txt").find("mode ModeLogo") == std::string::npos; ++i)
            usleep(10000);
        usleep(200000);
        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(fs::file_size(dir + "/pelikor.ini") > 0, true);
        EXPECT_TRUE(fs::exists(dir + "/kvdebug.txt"));
        EXPECT_NE(readFile(dir + "/trace.txt").find("music \"close bgm\""), std::string::npos);
        EXPECT_NE(readFile(dir + "/stderr.txt").find("stopped by signal " + std::to_string(signal)), std::string::npos)
            << readFile(dir + "/stderr.txt");
    }
}

// No font at all: the game goes on, and says once what was missing.
TEST(RunnerFiles, NoFontAtAllIsSaidOnce) {
    std::string dir = freshDirectory("no-fonts");
    write(dir + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
    auto r = runGame(dir, "3000 tap RETURN\n5000 command 111\n", {"--until", "8000"});
    unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors,
              "pelikor: fontconfig offers no font at all (asked for \"Times New Roman\", then \"Liberation Sans\" and "
              "sans-serif): text is not drawn\n");
    EXPECT_NE(r.trace.find("mode ModeHighScore"), std::string::npos);
}

}  // namespace
