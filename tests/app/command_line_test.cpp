// The desktop program's options: the first --help, --version or fault
// decides, and a fault names what was wrong.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

using namespace pelikor;

// Feeds argument lists to parseCommandLine and compares the action, both flags and the exact fault
// text. Flags seen before the deciding argument keep their effect: "--fullscreen --bogus --help"
// expects fullscreen true and a fault naming --bogus, with --help never reached. Matching is by
// whole, case-sensitive word, so "--Help" and "--fullscreen=1" are faults. A last check covers an
// option that takes a value.
TEST(CommandLine, OptionsFromLeftToRight) {
    struct Case {
        std::vector<const char*> args;
        CommandLineAction action;
        bool fullscreen, dataHome;
        const char* fault;
    } cases[] = {
        {{}, CommandLineRun, false, false, ""},
        {{"--fullscreen"}, CommandLineRun, true, false, ""},
        {{"--data-home", "--fullscreen"}, CommandLineRun, true, true, ""},
        {{"--help"}, CommandLineHelp, false, false, ""},
        {{"-h", "--bogus"}, CommandLineHelp, false, false, ""},
        {{"--version", "--help"}, CommandLineVersion, false, false, ""},
        {{"--fullscreen", "--bogus", "--help"}, CommandLineFault, true, false, "unknown option '--bogus'"},
        {{"--fullscreen=1"}, CommandLineFault, false, false, "unknown option '--fullscreen=1'"},
        {{"-"}, CommandLineFault, false, false, "unknown option '-'"},
        {{"stage2"}, CommandLineFault, false, false, "unexpected argument 'stage2'"},
        {{""}, CommandLineFault, false, false, "unexpected argument ''"},
        {{"--Help"}, CommandLineFault, false, false, "unknown option '--Help'"},
        {{"--record-session", "--fullscreen"}, CommandLineRun, false, false, ""},
        {{"--fullscreen", "--record-session"}, CommandLineFault, true, false, "option '--record-session' needs a FILE"},
    };
    for (const Case& c : cases) {
        // The parser gets the program name at index 0, as main does, so a row with no arguments is
        // passed as a count of 1.
        std::vector<const char*> argv{"pelikor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine line = parseCommandLine(int(argv.size()), argv.data());
        // Labels a failed check with the row's first argument; the empty row has none to read.
        std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(line.dataHome, c.dataHome) << shown;
        EXPECT_EQ(line.fault, c.fault) << shown;
    }
    // A value is the option's even when it looks like one.
    const char* argv[] = {"pelikor", "--record-session", "--fullscreen", "--data-home"};
    // "--fullscreen" is consumed as the file name, and scanning resumes at "--data-home", which
    // must still take effect.
    CommandLine line = parseCommandLine(4, argv);
    EXPECT_EQ(line.sessionFile, "--fullscreen");
    EXPECT_TRUE(line.dataHome);
}
