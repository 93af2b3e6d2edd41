// Reads a session record. Each line is one input or one frame; README.md
// lists them.
#include "session_replay.h"

#include "input_file.h"

#include <cstdlib>
#include <sstream>

namespace runner {

namespace {

// Takes a whole word first and leaves the range check to parseNumber, so "12x" fails instead of
// being read as 12 with a rest. It also returns false when the line has run out of words.
bool readNumber(std::istringstream& words, long long low, long long high, long long& out) {
    std::string s;
    return words >> s && parseNumber(s, low, high, out);
}

// The answer's text as the recorder quoted it, C escapes undone.
bool unquote(const std::string& quoted, std::string& out) {
    // The size check comes first so that a lone quote is not taken as both the opening and the
    // closing one.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    out.clear();
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character. It fails if that is the last quote, since a backslash
        // there leaves the text without an end.
        if (++i + 1 >= quoted.size()) return false;
        switch (quoted[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            // Both hex digits must come before the closing quote, which is the last character.
            if (i + 3 >= quoted.size()) return false;
            char* end = nullptr;
            std::string hex = quoted.substr(i + 1, 2);
            long v = std::strtol(hex.c_str(), &end, 16);
            // A character that is not a hex digit stops strtol early: "4g" leaves end at the g and
            // fails, while "41" is read whole and gives the letter A.
            if (*end) return false;
            out += char(v);
            // Leaves i on the second digit; the loop's own step then moves past it.
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

}  // namespace

// Inputs gather in a list until a frame line takes them, so each frame owns what was recorded
// between it and the frame before. The first bad line ends the parse, and out then still holds the
// frames read up to there.
std::string parseSession(const std::string& text, Session& out) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<ScriptEvent> inputs;
    while (std::getline(in, line)) {
        ++lineNo;
        // Accepts files with Windows line ends; a carriage return left in place would follow an
        // answer's closing quote and make unquote fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string verb, extra;
        // Blank lines and # lines are skipped after being counted, so the numbers in messages
        // match the file.
        if (!(words >> verb) || verb[0] == '#') continue;
        auto fail = [&](const std::string& why) { return "session line " + std::to_string(lineNo) + ": " + why; };
        ScriptEvent e;
        e.line = lineNo;
        long long a = 0, b = 0, c = 0;
        if (verb == "frame") {
            if (!readNumber(words, 0, 0xFFFFFFFFll, a)) return fail("frame needs a tick");
            // Ticks may repeat but not go back: 1000 after 1000 passes, 999 after 1000 fails.
            if (!out.frames.empty() && uint32_t(a) < out.frames.back().tick) return fail("a frame before the last");
            if (words >> extra) return fail("unexpected " + quotedExcerpt(extra));
            out.frames.push_back({uint32_t(a), std::move(inputs)});
            // A moved-from vector has no guaranteed contents, so it is emptied before it collects
            // the next frame's inputs.
            inputs.clear();
            continue;
        }
        if (verb == "key") {
            if (!readNumber(words, 0, 255, a) || !readNumber(words, 0, 1, b)) return fail("key needs a key and 0 or 1");
            e.kind = ScriptEvent::KeyState;
            e.key = int(a);
            e.width = int(b);
        } else if (verb == "keydown") {
            if (!readNumber(words, 0, 255, a)) return fail("keydown needs a key");
            e.kind = ScriptEvent::KeyMessage;
            e.key = int(a);
        } else if (verb == "command") {
            if (!readNumber(words, 0, 65535, a)) return fail("command needs an id");
            e.kind = ScriptEvent::Command;
            e.key = int(a);
        } else if (verb == "focus") {
            if (!readNumber(words, 0, 1, a)) return fail("focus needs 0 or 1");
            e.kind = ScriptEvent::Focus;
            e.key = int(a);
        } else if (verb == "close") {
            e.kind = ScriptEvent::Close;
        } else if (verb == "window" || verb == "size") {
            // The third number is read for size alone; on a window line it is left over and
            // rejected as unexpected just below.
            if (!readNumber(words, 0, 65535, a) || !readNumber(words, 0, 65535, b) ||
                (verb == "size" && !readNumber(words, 0, 2, c)))
                return fail(verb + " needs a width and a height" + (verb == "size" ? " and a kind 0 to 2" : ""));
            // Checked here because a window line leaves the loop before the shared check at the
            // end.
            if (words >> extra) return fail("unexpected " + quotedExcerpt(extra));
            // The window is made at this size; the host reports what follows.
            if (verb == "window") {
                // The first window line with a width other than 0 wins: 640 480 followed by 800
                // 600 keeps 640 by 480.
                if (out.windowWidth == 0) {
                    out.windowWidth = int(a);
                    out.windowHeight = int(b);
                }
                continue;
            }
            e.kind = ScriptEvent::Client;
            e.width = int(a);
            e.height = int(b);
            e.key = int(c);
        } else if (verb == "menu") {
            // No frames run while a menu is open: the frames' ticks say it all.
            if (!readNumber(words, 0, 1, a)) return fail("menu needs 0 or 1");
            continue;
        } else if (verb == "clock") {
            if (!readNumber(words, 0, 0xFFFFFFFFll, a)) return fail("clock needs a tick");
            e.kind = ScriptEvent::Clock;
            e.tick = uint32_t(a);
        } else if (verb == "answer") {
            std::string rest;
            // Takes the rest of the line instead of one word, because an answer may contain
            // spaces.
            std::getline(words >> std::ws, rest);
            if (!unquote(rest, e.text)) return fail("answer needs a quoted text");
            e.kind = ScriptEvent::Answer;
            // Stored here since the answer has already used up the line, leaving nothing for the
            // shared check.
            inputs.push_back(e);
            continue;
        } else {
            return fail("unknown line " + quotedExcerpt(verb));
        }
        if (words >> extra) return fail("unexpected " + quotedExcerpt(extra));
        inputs.push_back(e);
    }
    // Inputs alone are not enough: without a frame there is no tick to run them at.
    if (out.frames.empty()) return "the session has no frames";
    // Whatever no later frame line has claimed, such as a final close, is kept apart from the
    // frames.
    out.after = std::move(inputs);
    return "";
}

}  // namespace runner
