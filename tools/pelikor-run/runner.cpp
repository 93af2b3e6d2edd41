// Runs the game on the headless host, one frame per tick of the virtual
// clock; the same script and options always give the same output.
#include "runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/main_window.h"
#include "autopilot.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "game/invulnerable.h"
#include "game/stage_state.h"
#include "input_file.h"
#include "platform/core/trace_sink.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/headless/audio_capture.h"
#include "platform/headless/headless.h"
#include "platform/signals.h"
#include "platform/temporary_folder.h"
#include "platform/utf8_path.h"
#include "scene_trace.h"
#include "session_replay.h"
#include "shared/language.h"
#include "shared/screen_mode.h"
#include "shared/view.h"

namespace runner {

namespace {

// Read both ways: keyByName turns a script's word into the code and keyName turns the code back
// into the word for a record. Letters, digits, NUMPAD0 to NUMPAD9 and F1 to F12 are worked out
// there and need no row.
struct KeyName {
    const char* name;
    int vk;
};
// clang-format off
const KeyName namedKeys[] = {
    {"RETURN", 0x0D}, {"ESCAPE", 0x1B}, {"SPACE", 0x20}, {"SHIFT", 0x10}, {"LEFT", 0x25},
    {"RIGHT", 0x27}, {"UP", 0x26}, {"DOWN", 0x28}, {"ADD", 0x6B}, {"BACK", 0x08}, {"TAB", 0x09}, {"PAUSE", 0x13},
};
// clang-format on

constexpr int ExitCommand = 102;

// The one object behind the host's hooks: run keeps it on its own stack and passes its address as
// their context. The hooks must therefore be taken off before run returns.
struct RunState {
    // Borrowed from run, which points it at its own copy, after a session has had its say on the
    // start tick and the end.
    const Options* options;
    std::vector<ScriptEvent> pending;  // in time order
    // Index of the first entry in pending that is still to be given; what lies before it is done.
    // The autopilot's inputs are inserted exactly here and awaitAnswer erases at or after it, so
    // the index stays right through both.
    size_t next = 0;
    // Keys a tap has pressed. The next beforeFrame lets them go, so the game sees such a key held
    // for one whole frame.
    std::vector<int> tapsToRelease;
    std::vector<std::pair<uint32_t, std::string>> pngs;
    int scenes = 0;  // scene dumps due after this frame's paint
    // Set once the end of the run has been dealt with, also when the Exit came from an input and
    // the runner gave none itself.
    bool exitGiven = false;
    // The time since the first frame, in 64 bits: the clock's ticks wrap.
    uint64_t elapsed = 0;
    // The tick of the frame before, from which elapsed grows; it means nothing until started is
    // true.
    uint32_t lastTick = 0;
    bool started = false;
    Autopilot pilot;
    bool exitInFrame = false;  // an input gave Exit in this frame
    FILE* record = nullptr;
    std::string error;
    Session session;  // with --replay
    // Which batch of the session comes next: an index into its frames, then the frame count itself
    // for the inputs after the last frame, then one more when nothing is left.
    size_t nextBatch = 0;
    // The frame that listed the most polygons (--polygons).
    int peakPolygons = 0;
    uint32_t peakMs = 0;
    const char* peakMode = "";
    int peakStage = 0;
    // Filled only with --polygons, and only when the list still at hand has as many entries as the
    // peak.
    std::vector<pelikor::ScreenPolygon> peakFrame;
    int peakWidth = 0, peakHeight = 0;
};

// The first failure is the one reported, since later ones often follow from it. It doesn't stop
// the game: run looks at the error after WinMain has returned, and then gives -1 in place of the
// game's code.
void fail(RunState& s, const std::string& why) {
    if (s.error.empty()) s.error = why;
}

// Every input goes through here, from the script or from the runner itself,
// so the record holds all of them in the order the game got them.
void giveInput(RunState& s, const ScriptEvent& e, uint32_t ms) {
    // The line carries the time the input was given, not the time it was planned for: one planned
    // for 20 ms but given in the frame at 33 ms is recorded at 33. An input with no script form
    // marks the run as failed, yet the game still gets it below.
    if (s.record) {
        ScriptEvent given = e;
        given.ms = ms;
        std::string line = scriptLine(given);
        if (line.empty())
            fail(s, "--record: the input at " + std::to_string(ms) + " ms cannot be written as a script line");
        else
            std::fprintf(s.record, "%s\n", line.c_str());
    }
    switch (e.kind) {
    case ScriptEvent::Down: plat::headless::keyDown(e.key); break;
    case ScriptEvent::Up: plat::headless::keyUp(e.key); break;
    // Only the press happens here. The release is sent straight to the host in the next
    // beforeFrame and not through this function, so a record holds the single tap line, which
    // brings both halves back when replayed.
    case ScriptEvent::Tap:
        plat::headless::keyDown(e.key);
        s.tapsToRelease.push_back(e.key);
        break;
    case ScriptEvent::Command:
        plat::headless::command(e.key);
        // Tells beforeFrame that this frame already has its Exit, so that it doesn't add a second
        // one at the run's end.
        if (e.key == ExitCommand) s.exitInFrame = true;
        break;
    case ScriptEvent::Answer: plat::headless::queueDialogAnswer(e.text); break;
    case ScriptEvent::Resize: plat::headless::resize(e.width, e.height); break;
    // Only noted here: the picture must show this frame, which is painted after its inputs are
    // given, so afterPaint writes it.
    case ScriptEvent::Png: s.pngs.push_back({ms, e.text}); break;
    // Where the next Continue starts, as if the last game had ended there.
    // A stage in play reads the new stage's script from its start, so
    // the script position always fits the script.
    case ScriptEvent::Stage:
        // The event carries the stage in key and the play-through in height, as parseScript stored
        // them.
        pelikor::stage.stageIndex = e.key;
        pelikor::stage.loopIndex = e.height;
        pelikor::stage.timelineIndex = 0;
        break;
    // The script is used up, just where it ends by itself (one past its
    // last word): the boss comes once the field is empty.
    case ScriptEvent::Boss:
        pelikor::stage.timelineIndex = pelikor::tables.timelineLength[pelikor::stage.stageIndex] + 1;
        break;
    case ScriptEvent::Scene: s.scenes++; break;
    case ScriptEvent::KeyState: plat::headless::keyState(e.key, e.width != 0); break;
    case ScriptEvent::KeyMessage: plat::headless::keyMessage(e.key); break;
    case ScriptEvent::Focus: plat::headless::focus(e.key != 0); break;
    case ScriptEvent::Close: plat::headless::close(); break;
    case ScriptEvent::Client: plat::headless::placeClient(e.width, e.height, e.key); break;
    case ScriptEvent::Maximize: plat::headless::maximizeToScreen(); break;
    case ScriptEvent::Restore: plat::headless::restore(); break;
    case ScriptEvent::Clock: plat::headless::queueClockAfterDialog(e.tick); break;
    }
}

// A session's inputs come between frames, as on the desktop: those that
// came after frame n-1 are given once it is painted, at its tick.
void replayPump(void* context) {
    RunState& s = *static_cast<RunState*>(context);
    const Session& session = s.session;
    // Batch n waits until n frames are painted: batch 0 may go before the first frame, batch 1
    // once one frame is done. A call that comes too early changes nothing, so the host may pump as
    // often as it likes.
    if (session.frames.empty() || s.nextBatch > size_t(plat::headless::framesPainted())) return;
    const std::vector<ScriptEvent>* batch = s.nextBatch < session.frames.size()    ? &session.frames[s.nextBatch].inputs
                                            : s.nextBatch == session.frames.size() ? &session.after
                                                                                   : nullptr;
    if (!batch) return;
    // Moved on before the inputs are given, so a pump that ran again while the game handles one of
    // them would not give this batch twice.
    s.nextBatch++;
    uint32_t ms = plat::headless::clock() - s.options->startTick;
    for (const ScriptEvent& e : *batch) giveInput(s, e, ms);
}

// The name box waits for the script's next answer line: the clock runs on
// to its time (an answer already due is typed at once). Lines between stay
// for the frames after the box.
bool awaitAnswer(void* context) {
    RunState& s = *static_cast<RunState*>(context);
    // The search looks past inputs of other kinds, even ones with earlier times. Those stay in
    // place, and beforeFrame gives them late, in their order, once frames run again.
    for (size_t i = s.next; i < s.pending.size(); ++i) {
        if (s.pending[i].kind != ScriptEvent::Answer) continue;
        ScriptEvent answer = s.pending[i];
        // Taken out rather than stepped over, or beforeFrame would reach it later and queue the
        // same name again. The copy above is needed because the entry is gone after this.
        s.pending.erase(s.pending.begin() + std::ptrdiff_t(i));
        uint32_t due = s.options->startTick + answer.ms;
        // The signed difference holds across the clock's wrap. With a start tick of 4294967000 and
        // an answer at 500, due is 204; at clock 4294967100 the difference is 400, so the clock
        // moves on 400 ms. Zero or less means the answer is already due.
        if (int32_t(due - plat::headless::clock()) > 0)
            plat::headless::moveClockWhileModal(due - plat::headless::clock());
        giveInput(s, answer, plat::headless::clock() - s.options->startTick);
        return true;
    }
    // No answer line is left in the script, and the clock has not been moved.
    return false;
}

// The order matters: the time is brought up to date, last frame's taps are released, the autopilot
// adds its inputs, everything due is given, and only then is the end of the run checked, so that
// an Exit among those inputs is seen.
void beforeFrame(int frame, uint32_t tick, void* context) {
    RunState& s = *static_cast<RunState*>(context);
    uint32_t ms = tick - s.options->startTick;
    // The 32-bit subtraction gives the right step over a wrap: from tick 4294967290 to tick 10 it
    // is 16. Added up in 64 bits, the sum goes on growing where ms would start again from 0.
    s.elapsed = s.started ? s.elapsed + uint32_t(tick - s.lastTick) : ms;
    s.lastTick = tick;
    s.started = true;
    // Released before new inputs go in, so a key tapped in two frames running goes up and down
    // again instead of just staying down.
    for (int vk : s.tapsToRelease) plat::headless::keyUp(vk);
    s.tapsToRelease.clear();
    s.exitInFrame = false;
    if (s.options->autopilot) {
        std::vector<ScriptEvent> inputs;
        autopilotFrame(s.pilot, tick, ms, inputs);
        // They are stamped with this frame's ms, so the loop below gives them at once, ahead of
        // script lines due in the same frame. A script line with a slightly earlier time may then
        // follow them, which does no harm, as both are due.
        s.pending.insert(s.pending.begin() + std::ptrdiff_t(s.next), inputs.begin(), inputs.end());
    }
    while (s.next < s.pending.size() && s.pending[s.next].ms <= ms) giveInput(s, s.pending[s.next++], ms);
    // A replayed record brings its own final Exit: one is enough.
    // A replay also ends one frame after its last whatever the clock says:
    // the host's clock never leaps half its range or more in one frame.
    bool pastSession = !s.session.frames.empty() && size_t(frame) >= s.session.frames.size();
    // The end is judged by elapsed, not by ms, because until may lie beyond what 32 bits can
    // count. The flag is set even when no Exit is added here, so this branch runs once.
    if (!s.exitGiven && (s.elapsed >= s.options->until || pastSession)) {
        s.exitGiven = true;
        ScriptEvent exit{};
        exit.kind = ScriptEvent::Command;
        exit.key = ExitCommand;
        if (!s.exitInFrame) giveInput(s, exit, ms);
    }
}

void afterPaint(int, uint32_t tick, void* context) {
    RunState& s = *static_cast<RunState*>(context);
    // The requests gathered since the last paint are written from the picture just painted. One
    // that fails doesn't hold up the others.
    for (const auto& png : s.pngs) {
        if (plat::headless::windowPictureEmpty())
            fail(s, "cannot write " + png.second + ": the picture is empty (the window has no client area)");
        else if (!plat::headless::writeWindowPng(png.second.c_str()))
            fail(s, "cannot write " + png.second);
    }
    s.pngs.clear();
    // Two scene lines due in one frame give two dumps of the same scene.
    for (; s.scenes > 0; s.scenes--) traceScene();
    // Only a strictly larger count replaces the peak, so among equal frames the earliest is kept.
    if (int polygons = pelikor::KvTakePolygonPeak(); polygons > s.peakPolygons) {
        s.peakPolygons = polygons;
        s.peakMs = tick - s.options->startTick;
        s.peakMode = pelikor::screenModeName(pelikor::screen.screenMode);
        // Counted from 1 for the report, while the script's stage event counts from 0.
        s.peakStage = pelikor::stage.stageIndex + 1;
        int count = 0;
        // The peak and the last list are asked for separately, and a frame's last list need not be
        // its largest. The list is kept only when its length equals the peak.
        const pelikor::ScreenPolygon* listed = pelikor::KvLastPolygons(&count);
        if (!s.options->polygonsPath.empty() && listed && count == polygons) {
            s.peakFrame.assign(listed, listed + count);
            s.peakWidth = pelikor::view.viewWidth;
            s.peakHeight = pelikor::view.viewHeight;
        }
    }
}

// A run in which no polygon was listed still gets the first line, with zeros and an empty mode
// name, but no view line and no polygons.
bool writePolygonPeak(const RunState& s, const std::string& path) {
    FILE* f = plat::openFile(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "%d polygons of %d at %u in %s, stage %d\n", s.peakPolygons, pelikor::MaxPolygons, s.peakMs,
                 s.peakMode, s.peakStage);
    // The frame itself, for pelikor-bench: the view's size, then each
    // polygon as listed: depth, colour, corner count and corners.
    if (!s.peakFrame.empty()) std::fprintf(f, "view %d %d\n", s.peakWidth, s.peakHeight);
    for (const pelikor::ScreenPolygon& p : s.peakFrame) {
        // Nine significant digits are enough to read a float back unchanged.
        std::fprintf(f, "%.9g %06X %d", double(p.depth), unsigned(p.color), p.pointCount);
        for (int i = 0; i < p.pointCount; i++) std::fprintf(f, " %d %d", p.points[i].x, p.points[i].y);
        std::fputc('\n', f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

// The whole text must be one decimal number within low and high, both included; out is left alone
// otherwise. The empty text is refused first because strtoll would turn it into 0 without
// complaint.
bool parseNumber(const std::string& s, long long low, long long high, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow only by setting errno and doesn't clear it on success, so an old
    // error would otherwise make a good number fail.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < low || v > high) return false;
    out = v;
    return true;
}

// Names match in capitals only, and -1 stands for an unknown one. Whatever this accepts has a code
// that keyName can write back, which is what makes a record replayable.
int keyByName(const std::string& name) {
    for (const KeyName& k : namedKeys)
        if (name == k.name) return k.vk;
    // For capitals and digits the key code is the character itself. This comes before the function
    // keys, so a lone F is the letter, while F12 goes on to give 0x70 + 12 - 1 = 0x7B.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
    long long n;
    if (name.rfind("NUMPAD", 0) == 0 && parseNumber(name.substr(6), 0, 9, n)) return 0x60 + int(n);
    if (name.rfind("F", 0) == 0 && parseNumber(name.substr(1), 1, 12, n)) return 0x70 + int(n) - 1;
    return -1;
}

// The empty string means the key has no name in a script, and scriptLine then refuses the event.
std::string keyName(int vk) {
    for (const KeyName& k : namedKeys)
        if (vk == k.vk) return k.name;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(vk));
    if (vk >= 0x60 && vk <= 0x69) return "NUMPAD" + std::to_string(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x7B) return "F" + std::to_string(vk - 0x70 + 1);
    return "";
}

// The inverse of parseScript, and the two must change together: a line written here has to parse
// back to the same event. The empty string means no such line exists, which giveInput reports as a
// failed record.
std::string scriptLine(const ScriptEvent& e) {
    std::string ms = std::to_string(e.ms) + " ";
    switch (e.kind) {
    case ScriptEvent::Down:
    case ScriptEvent::Up:
    case ScriptEvent::Tap: {
        std::string name = keyName(e.key);
        if (name.empty()) return "";
        const char* verb = e.kind == ScriptEvent::Down ? "down" : e.kind == ScriptEvent::Up ? "up" : "tap";
        return ms + verb + " " + name;
    }
    case ScriptEvent::Command: return ms + "command " + std::to_string(e.key);
    case ScriptEvent::Answer:
    case ScriptEvent::Png: {
        // The parser ends a line at '#' and drops the spaces around the text.
        const std::string& t = e.text;
        // A '#' would cut the text short on the way back, and a line break would split it into two
        // script lines.
        if (t.find_first_of("#\r\n") != std::string::npos) return "";
        if (!t.empty() &&
            (std::isspace(static_cast<unsigned char>(t.front())) || std::isspace(static_cast<unsigned char>(t.back()))))
            return "";
        // The parser wants a path for png, but an answer may be empty: that is a name box
        // confirmed with nothing typed.
        if (e.kind == ScriptEvent::Png && t.empty()) return "";
        return ms + (e.kind == ScriptEvent::Answer ? "answer " : "png ") + t;
    }
    case ScriptEvent::Resize: return ms + "resize " + std::to_string(e.width) + " " + std::to_string(e.height);
    case ScriptEvent::Stage: return ms + "stage " + std::to_string(e.key) + " " + std::to_string(e.height);
    case ScriptEvent::Boss: return ms + "boss";
    case ScriptEvent::Scene: return ms + "scene";
    case ScriptEvent::Maximize: return ms + "maximize";
    case ScriptEvent::Restore: return ms + "restore";
    // A desktop session's own inputs have no script line.
    case ScriptEvent::KeyState:
    case ScriptEvent::KeyMessage:
    case ScriptEvent::Focus:
    case ScriptEvent::Close:
    case ScriptEvent::Client:
    case ScriptEvent::Clock: return "";
    }
    return "";
}

// Stops at the first bad line; events from the lines before it are already in out by then. The
// events keep the file's order, and run sorts them by time later.
std::string parseScript(const std::string& text, std::vector<ScriptEvent>& out) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cut before the line is split into words, so '#' starts a comment inside an answer or a
        // path too. The line is counted first, so messages give the number an editor shows.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string msText, verb;
        // A blank line, or one that held only a comment, has no first word.
        if (!(words >> msText)) continue;
        auto fail = [&](const std::string& why) { return "script line " + std::to_string(lineNo) + ": " + why; };
        long long ms;
        if (!parseNumber(msText, 0, 0xFFFFFFFFll, ms))
            return fail("expected a time in ms, got " + quotedExcerpt(msText));
        if (!(words >> verb)) return fail("expected an event after the time");
        ScriptEvent e;
        e.ms = uint32_t(ms);
        e.line = lineNo;
        std::string arg, extra;
        if (verb == "down" || verb == "up" || verb == "tap") {
            e.kind = verb == "down" ? ScriptEvent::Down : verb == "up" ? ScriptEvent::Up : ScriptEvent::Tap;
            // A missing key leaves arg empty, which is no key's name either, so both mistakes end
            // in this message.
            if (!(words >> arg) || (e.key = keyByName(arg)) < 0) return fail("unknown key " + quotedExcerpt(arg));
        } else if (verb == "command") {
            e.kind = ScriptEvent::Command;
            long long id;
            if (!(words >> arg) || !parseNumber(arg, 0, 65535, id)) return fail("expected a command id");
            e.key = int(id);
        } else if (verb == "answer" || verb == "png") {
            e.kind = verb == "answer" ? ScriptEvent::Answer : ScriptEvent::Png;
            // The text runs to the end of the line and keeps its inner spaces, so this branch
            // skips the check for extra words below. A carriage return from a CRLF file is dropped
            // from its end.
            std::getline(words >> std::ws, e.text);
            while (!e.text.empty() && (e.text.back() == ' ' || e.text.back() == '\r')) e.text.pop_back();
            if (e.kind == ScriptEvent::Png && e.text.empty()) return fail("png needs a path");
            out.push_back(e);
            continue;
        } else if (verb == "resize") {
            e.kind = ScriptEvent::Resize;
            std::string w, h;
            long long wv, hv;
            if (!(words >> w >> h) || !parseNumber(w, 1, 65535, wv) || !parseNumber(h, 1, 65535, hv))
                return fail("resize needs a width and a height");
            e.width = int(wv);
            e.height = int(hv);
        } else if (verb == "stage") {
            e.kind = ScriptEvent::Stage;
            std::string stage, loop;
            long long sv, lv;
            if (!(words >> stage >> loop) || !parseNumber(stage, 0, 4, sv) || !parseNumber(loop, 0, 1, lv))
                return fail("stage needs a stage 0 to 4 and a play-through 0 or 1");
            e.key = int(sv);
            e.height = int(lv);
        } else if (verb == "boss") {
            e.kind = ScriptEvent::Boss;
        } else if (verb == "scene") {
            e.kind = ScriptEvent::Scene;
        } else if (verb == "maximize" || verb == "restore") {
            e.kind = verb == "maximize" ? ScriptEvent::Maximize : ScriptEvent::Restore;
        } else {
            return fail("unknown event " + quotedExcerpt(verb));
        }
        // Each event above has read just the words it needs; anything left over, as in "100 boss
        // now", is an error rather than ignored.
        if (words >> extra) return fail("unexpected " + quotedExcerpt(extra));
        out.push_back(e);
    }
    return "";
}

namespace {

// Each option's setter returns "" or what is wrong with its value.
using OptionSetter = std::string (*)(const std::string& value, Options& o);

// The field is a template argument, so every text option gets a plain function of its own that
// fits the table's pointer. Any text passes; a bad path shows up when run opens it.
template <std::string Options::*field>
std::string setText(const std::string& value, Options& o) {
    o.*field = value;
    return "";
}

template <bool Options::*field>
std::string setSwitch(const std::string&, Options& o) {
    o.*field = true;
    return "";
}

std::string setFps(const std::string& value, Options& o) {
    long long n;
    if (!parseNumber(value, 1, 1000, n)) return "--fps: expected 1 to 1000";
    o.fps = int(n);
    return "";
}

// At most 2147483647 ms can be asked for here, nearly 25 days; a replayed session may set a later
// end by itself.
std::string setUntil(const std::string& value, Options& o) {
    long long n;
    if (!parseNumber(value, 0, 0x7FFFFFFF, n)) return "--until: expected milliseconds";
    o.until = uint64_t(n);
    return "";
}

std::string setSize(const std::string& value, Options& o) {
    auto x = value.find('x');
    long long w, h;
    // The text is split at the first small x, so 640x480x2 fails: its second part, 480x2, is not a
    // number.
    if (x == std::string::npos || !parseNumber(value.substr(0, x), 1, 65535, w) ||
        !parseNumber(value.substr(x + 1), 1, 65535, h))
        return "--size: expected WxH";
    o.width = int(w);
    o.height = int(h);
    return "";
}

std::string setScreen(const std::string& value, Options& o) {
    auto x = value.find('x');
    long long w, h;
    // The smallest screen still holds the smallest window.
    if (x == std::string::npos || !parseNumber(value.substr(0, x), 320, 16384, w) ||
        !parseNumber(value.substr(x + 1), 240, 16384, h))
        return "--screen: expected WxH, from 320x240 to 16384x16384";
    o.screenWidth = int(w);
    o.screenHeight = int(h);
    return "";
}

std::string setDisplay(const std::string& value, Options& o) {
    if (value != "palette" && value != "truecolor") return "--display: expected palette or truecolor";
    o.truecolor = value == "truecolor";
    return "";
}

std::string setLanguageOption(const std::string& value, Options& o) {
    if (value != "ja" && value != "en") return "--language: expected ja or en";
    o.english = value == "en";
    return "";
}

// The whole 32-bit range is allowed, so a run can be made to cross the clock's wrap: from
// 4294967000 it comes after 296 ms.
std::string setStartTick(const std::string& value, Options& o) {
    long long n;
    if (!parseNumber(value, 0, 0xFFFFFFFFll, n)) return "--start-tick: expected 0 to 4294967295";
    o.startTick = uint32_t(n);
    return "";
}

// A row is all a new option needs besides its field and setter: parseOptions finds it by name and
// usage prints it.
struct OptionRow {
    const char* name;
    const char* value;  // its value's name, or nullptr for a switch
    const char* help;
    OptionSetter set;
};

// clang-format off
const OptionRow optionRows[] = {
    {"--script",       "FILE",    "timed inputs, one event a line",                         setText<&Options::scriptPath>},
    {"--fps",          "N",       "frames per virtual second (60)",                         setFps},
    {"--until",        "MS",      "the Exit command at this time (120000)",                 setUntil},
    {"--size",         "WxH",     "the window's outer size (the settings file's)",          setSize},
    {"--screen",       "WxH",     "the host's screen size (1024x768)",                      setScreen},
    {"--display",      "KIND",    "palette (the default) or truecolor",                     setDisplay},
    {"--language",     "ja|en",   "the messages' language (ja), whatever the locale",       setLanguageOption},
    {"--workdir",      "DIR",     "the game's working directory (a fresh temporary one)",   setText<&Options::workdir>},
    {"--ini",          "FILE",    "copied into the working directory as pelikor.ini",       setText<&Options::ini>},
    {"--start-tick",   "T",       "the clock at the first frame (1000000)",                 setStartTick},
    {"--trace",        "FILE",    "where the trace goes (standard output)",                 setText<&Options::tracePath>},
    {"--wav",          "FILE",    "the run's sound as a 16-bit mono WAV file at 22050 Hz",  setText<&Options::wavPath>},
    {"--invulnerable", nullptr,   "hits on the ship are traced and the ship flies on",      setSwitch<&Options::invulnerable>},
    {"--record",       "FILE",    "every input the run gave, as a script to replay",        setText<&Options::recordPath>},
    {"--autopilot",    nullptr,   "a player that reads the game and plays it to its end",   setSwitch<&Options::autopilot>},
    {"--replay",       "FILE",    "a desktop session, each frame at its recorded tick",     setText<&Options::replayPath>},
    {"--polygons",     "FILE",    "the frame that listed the most polygons, into FILE",     setText<&Options::polygonsPath>},
};
// clang-format on

}  // namespace

std::string usage() {
    std::string text = "usage: pelikor-run [OPTION]...\nRuns the game on the headless host in virtual time.\n";
    auto line = [&](const std::string& option, const char* help) {
        // Help starts in one column: "--fps N" has 7 characters and gets 15 spaces. An option of
        // 22 or more still gets one.
        text += "  " + option + std::string(option.size() < 22 ? 22 - option.size() : 1, ' ') + help + "\n";
    };
    for (const OptionRow& row : optionRows)
        line(std::string(row.name) + (row.value ? std::string(" ") + row.value : ""), row.help);
    line("--help", "this list");
    return text;
}

// Returns the empty string, a message, or the word usage, which runCommandLine takes as a request
// for the list and not as an error. Options are applied as they are read, so a repeated one keeps
// its last value.
std::string parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") return "usage";
        const OptionRow* row = nullptr;
        for (const OptionRow& r : optionRows)
            if (opt == r.name) row = &r;
        if (!row) return "unknown option " + opt;
        std::string value;
        if (row->value) {
            if (i + 1 >= argc) return "option " + opt + " needs a value";
            // The next argument is taken whatever it looks like: "--trace --wav" names a trace
            // file called --wav.
            value = argv[++i];
        }
        if (std::string why = row->set(value, o); !why.empty()) return why;
    }
    return "";
}

namespace {

// A session sets the clock, the window and the end: the start tick is its
// first frame's, and the run ends one frame after its last.
std::string readSession(const std::string& path, Session& session, Options& options) {
    std::string text;
    if (std::string why = readInputFile(path, text); !why.empty()) return why;
    if (std::string why = parseSession(text, session); !why.empty()) return path + ": " + why;
    // Needs at least one frame, here and below. These values replace what --start-tick and --until
    // asked for, and the session's window, when it has one, replaces --size.
    options.startTick = session.frames.front().tick;
    // A session may span the whole of the 32-bit clock.
    options.until = uint64_t(session.frames.back().tick) - options.startTick + 1;
    if (session.windowWidth > 0 && session.windowHeight > 0) {
        options.width = session.windowWidth;
        options.height = session.windowHeight;
    }
    return "";
}

}  // namespace

namespace {

// The caller's names, made absolute from where it stands, in UTF-8.
std::string absoluteName(const std::string& name) {
    // Must be called before run enters the working directory, or a relative name would be resolved
    // against the wrong folder.
    std::error_code ec;
    return plat::utf8Name(std::filesystem::absolute(plat::utf8Path(name), ec));
}

}  // namespace

// Gives the game's own code, or -1 with the reason in error. All that can fail early is done
// before the game starts: session, working directory, settings file and output files. Every early
// return after the trace is opened has to go through closeFiles.
int run(const Options& givenOptions, const std::vector<ScriptEvent>& script, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    Options options = givenOptions;
    Session session;
    if (!options.replayPath.empty()) {
        error = readSession(options.replayPath, session, options);
        if (!error.empty()) return -1;
    }
    fs::path home = fs::current_path(ec);
    fs::path workdir = plat::utf8Path(options.workdir);
    // A working directory of the run's own goes with it, however the run ends.
    struct OwnDirectory {
        // Stays empty when the caller named a directory with --workdir, so only a folder made here
        // is removed.
        fs::path path;
        ~OwnDirectory() {
            std::error_code ignored;
            if (!path.empty()) fs::remove_all(path, ignored);
        }
    } own;
    if (workdir.empty()) {
        workdir = own.path = plat::utf8Path(plat::makeTemporaryFolder("pelikor-run-"));
        if (workdir.empty()) {
            error = "cannot make a temporary working directory";
            return -1;
        }
    }
    if (!options.ini.empty()) {
        fs::copy_file(fs::absolute(plat::utf8Path(options.ini), ec), workdir / "pelikor.ini",
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + options.ini + ": " + ec.message();
            return -1;
        }
    }
    // PNG and trace paths are the caller's, relative to where it stands.
    RunState state;
    state.options = &options;
    state.session = std::move(session);
    state.pending = script;
    // Stable, because lines with the same time must keep the order they have in the script, such
    // as a down and an up of one key.
    std::stable_sort(state.pending.begin(), state.pending.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
    for (ScriptEvent& e : state.pending)
        if (e.kind == ScriptEvent::Png) e.text = absoluteName(e.text);
    std::string wavPath = options.wavPath.empty() ? "" : absoluteName(options.wavPath);
    std::string polygonsPath = options.polygonsPath.empty() ? "" : absoluteName(options.polygonsPath);
    FILE* trace = stdout;
    if (!options.tracePath.empty()) {
        trace = plat::openFile(absoluteName(options.tracePath).c_str(), "wb");
        if (!trace) {
            error = "cannot write " + options.tracePath;
            return -1;
        }
    }
    // False when the trace could not be written whole.
    auto closeFiles = [&] {
        // Flushed first, so that a full disk shows up here and not after the result has been
        // given. Standard output is flushed but left open for the caller.
        bool traced = std::fflush(trace) == 0 && !std::ferror(trace);
        if (trace != stdout && std::fclose(trace) != 0) traced = false;
        if (state.record) std::fclose(state.record);
        return traced;
    };
    const std::string traceName = options.tracePath.empty() ? "the trace to standard output" : options.tracePath;
    if (!options.recordPath.empty()) {
        state.record = plat::openFile(absoluteName(options.recordPath).c_str(), "wb");
        if (!state.record) {
            error = "cannot write " + options.recordPath;
            closeFiles();
            return -1;
        }
        // It begins with '#', so parseScript passes over it.
        std::fputs("# inputs recorded by pelikor-run: replay with --script and the same other options\n", state.record);
    }
    // Only a run that asks for the sound keeps it, and then on disk as it is
    // rendered, so a long run stays in flat memory.
    if (!plat::headlessCaptureAudio(wavPath.empty() ? plat::AudioKeepNone : plat::AudioKeepFile, wavPath.c_str())) {
        error = "cannot write " + options.wavPath;
        closeFiles();
        return -1;
    }
    // From here on relative names mean the game's folder, which is why the caller's paths were
    // made absolute above.
    fs::current_path(workdir, ec);
    if (ec) {
        error = "cannot enter " + plat::utf8Name(workdir) + ": " + ec.message();
        plat::headlessCaptureAudio(plat::AudioKeepNone);
        closeFiles();
        return -1;
    }
    plat::headless::Config config;
    config.startTick = options.startTick;
    config.fps = options.fps;
    config.outerWidth = options.width;
    config.outerHeight = options.height;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    plat::headless::configure(config);
    plat::setDisplayKind(options.truecolor ? plat::DisplayTrueColor : plat::DisplayPalette);
    plat::setTraceSink(trace, options.startTick);
    plat::headless::setFrameHooks(beforeFrame, afterPaint, &state);
    plat::headless::setAnswerHook(awaitAnswer);
    if (!state.session.frames.empty()) {
        std::vector<uint32_t> ticks;
        // The host takes the session's ticks as a plain list, so each frame runs at the time it
        // had on the desktop.
        for (const SessionFrame& f : state.session.frames) ticks.push_back(f.tick);
        plat::headless::setFrameTicks(ticks);
        plat::headless::setPumpHook(replayPump);
    }
    pelikor::player.shipInvulnerable = options.invulnerable;
    pelikor::fixLanguage(options.english ? pelikor::LanguageEnglish : pelikor::LanguageJapanese);
    int code = pelikor::WinMain();
    pelikor::player.shipInvulnerable = false;
    // The hooks hold the address of state, which goes when this function returns.
    plat::headless::setFrameHooks(nullptr, nullptr, nullptr);
    plat::headless::setAnswerHook(nullptr);
    plat::headless::setPumpHook(nullptr);
    if (!plat::headlessFinishAudioFile()) fail(state, "cannot write " + options.wavPath);
    if (!polygonsPath.empty() && !writePolygonPeak(state, polygonsPath))
        fail(state, "cannot write " + options.polygonsPath);
    plat::headlessCaptureAudio(plat::AudioKeepNone);
    // The trace has to be let go before closeFiles closes its file.
    plat::setTraceSink(nullptr, 0);
    // Checked here because closeFiles closes the record without looking at the outcome.
    if (state.record && (std::fflush(state.record) != 0 || std::ferror(state.record)))
        fail(state, "cannot write " + options.recordPath);
    if (!closeFiles()) fail(state, "cannot write " + traceName);
    // Closed from outside: the game saved and ended, but the run is cut short.
    if (int signal = plat::quitSignalCaught())
        fail(state, "stopped by signal " + std::to_string(signal) + " (" + plat::quitSignalName(signal) +
                        "); the game saved and ended");
    // Back where the caller stood, and out of the temporary folder before own removes it: some
    // systems refuse to remove a process's current directory.
    fs::current_path(home, ec);
    if (!state.error.empty()) {
        error = state.error;
        return -1;
    }
    return code;
}

}  // namespace runner
