/*
 * Reads a script of one command per line and plays it against the running game, feeding pointer
 * and key input and checking scenes, events, objects and texts. Parsing splits a line into words
 * and checks their number and ranges, and the runner relies on that when it indexes and converts
 * words without checks of its own. A tick runs commands until one has to wait for a later frame,
 * the script ends or something fails. The step for a command returns true when it is complete,
 * while failure travels separately through the status, which the tick looks at first.
 */
#include "automation/Flow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Widgets.h"

namespace {
// Splits at blanks, with quotes holding a word together: tap "Main Menu/Play" # go gives the two
// words tap and Main Menu/Play. WORDS may be partly filled when it returns false.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& err) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
        // A # starts a comment just where a word would begin, so Level#2 stays one word.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            std::string w;
            i++;
            while (i < line.size() && line[i] != '"') {
                // A backslash takes the next character as it is: \" gives a quote and \n gives the
                // letter n.
                if (line[i] == '\\' && i + 1 < line.size()) i++;
                w += line[i++];
            }
            if (i >= line.size()) {
                err = "unterminated quoted text";
                return false;
            }
            i++;
            // Pushed even when empty, so "" can stand for an empty text in `expect text`.
            words.push_back(w);
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') j++;
            words.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return true;
}

// Any decimal number word, nan and inf included: whether it is a usable one is checked by range.
// The whole word must be the number (a NUL byte inside ends it early, and white space before it
// is as wrong as after it), and hexadecimal is no number here.
bool IsNumber(const std::string& s, double* value = nullptr) {
    if (s.empty() || s.find_first_of("xX") != std::string::npos) return false;
    if (std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (value) *value = v;
    return end == s.c_str() + s.size();
}
// Makes no check of its own: the words given to it passed CheckRange while the script was parsed.
float Num(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

// "" if the number words W[FROM, FROM + COUNT) lie in [LO, HI], else what is wrong with the first
// that does not.
std::string CheckRange(const std::vector<std::string>& w, size_t from, size_t count, double lo, double hi,
                       const char* what) {
    // A COUNT of 0 checks nothing and returns "", which is how a left-out timeout passes.
    for (size_t i = from; i < from + count && i < w.size(); i++) {
        double v = 0;
        // ParseNumber has to refuse nan itself, since nan is neither below LO nor above HI.
        if (!FlowScript::ParseNumber(w[i], v) || v < lo || v > hi) {
            char range[96];
            std::snprintf(range, sizeof range, "a finite number from %g to %g", lo, hi);
            return std::string(what) + " " + Log::Quoted(w[i]) + " must be " + range;
        }
    }
    return "";
}
constexpr double kDay = FlowScript::kMaxSeconds, kFar = FlowScript::kMaxCoordinate;

// Returns "" for a well-formed command, else the message for the script's writer. W must hold at
// least one word. Paths and names are not looked up here, because their objects may not exist
// until the flow runs.
std::string CheckShape(const std::vector<std::string>& w) {
    const std::string& v = w[0];
    size_t n = w.size();
    if (v == "wait") {
        // A word where a number belongs is named as a bad number, not as a bad shape.
        if (n == 2 && w[1] != "scene" && w[1] != "event") return CheckRange(w, 1, 1, 0, kDay, "seconds");
        // Counting from word 3, n - 3 is 0 without a timeout and 1 with one.
        if (n >= 3 && n <= 4 && (w[1] == "scene" || w[1] == "event"))
            return CheckRange(w, 3, n - 3, 0, kDay, "timeout");
        return "usage: wait SECONDS | wait scene NAME [TIMEOUT] | wait event NAME [TIMEOUT]";
    }
    if (v == "tap") {
        if (n == 2) return "";
        // Three words are read as coordinates, so `tap keys X` is reported as a bad coordinate.
        if (n == 3) return CheckRange(w, 1, 2, -kFar, kFar, "coordinate");
        if (n == 4 && w[1] == "keys") return "";
        return "usage: tap OBJECT/PATH | tap X Y | tap keys TEXT/PATH KEY/PATH/PREFIX";
    }
    if (v == "touch") {
        if (n == 4 && (w[1] == "down" || w[1] == "move" || w[1] == "up"))
            return CheckRange(w, 2, 2, -kFar, kFar, "coordinate");
        return "usage: touch down|move|up X Y";
    }
    if (v == "swipe") {
        if (n != 6) return "usage: swipe X1 Y1 X2 Y2 SECONDS";
        std::string bad = CheckRange(w, 1, 4, -kFar, kFar, "coordinate");
        return bad.empty() ? CheckRange(w, 5, 1, 0, kDay, "seconds") : bad;
    }
    if (v == "key") return n == 2 && (w[1] == "back" || w[1] == "paste") ? "" : "usage: key back|paste";
    if (v == "expect") {
        if (n == 3 && (w[1] == "shown" || w[1] == "hidden")) return "";
        if (n == 4 && w[1] == "text") return "";
        return "usage: expect shown|hidden OBJECT/PATH | expect text OBJECT/PATH \"TEXT\"";
    }
    if (v == "leave") {
        if (n == 3 && (w[1] == "background" || w[1] == "focus"))
            return CheckRange(w, 2, 1, 0, kDay, "seconds");
        return "usage: leave background|focus SECONDS";
    }
    if (v == "screenshot") return n == 2 ? "" : "usage: screenshot FILE";
    if (v == "quit") return n == 1 ? "" : "usage: quit";
    return "unknown verb " + Log::Quoted(v);
}
}  // namespace

// OUT may change even when the result is false: "12x" leaves 12 in it.
bool FlowScript::ParseNumber(const std::string& text, double& out) {
    return IsNumber(text, &out) && std::isfinite(out);
}

// Stops at the first bad line; OUT then holds the commands before it, so use it just when the
// result is true.
bool FlowScript::Parse(const std::string& text, FlowScript& out, std::string& error) {
    out.commands.clear();
    // A byte-order mark some editors put before the first line is no part of it.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the line an editor shows.
        number++;
        FlowCommand c;
        c.line = number;
        std::string err;
        if (!SplitWords(line, c.words, err)) {
            error = "line " + std::to_string(number) + ": " + err + ": " + Log::Quoted(line);
            return false;
        }
        // Must come before CheckShape, which reads the first word.
        if (c.words.empty()) continue;
        err = CheckShape(c.words);
        if (!err.empty()) {
            error = "line " + std::to_string(number) + ": " + err + ": " + Log::Quoted(line);
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

// Ends the run by its status; the caller still has to return, and Tick ignores what it returns.
void FlowRunner::Fail(const FlowCommand& c, const std::string& why) {
    status = Status::Failed;
    std::string text;
    for (auto& w : c.words) text += (text.empty() ? "" : " ") + w;
    // The script's own words, as any text from outside, are shown quoted and printable.
    message = "flow line " + std::to_string(c.line) + " " + Log::Quoted(text) + ": " + Log::Printable(why);
}

// Finds the window point to press for an object. A missing or hidden object fails the command, and
// WINDOWPOS is then left alone.
bool FlowRunner::ObjectCentre(const std::string& path, Vec2& windowPos, const FlowCommand& c) {
    GameObject* obj = SceneManager::GetInstance().Find(path);
    if (!obj) {
        Fail(c, "no object " + path);
        return false;
    }
    if (!obj->IsShown()) {
        Fail(c, "object " + path + " is hidden");
        return false;
    }
    Vec2 centre = obj->WorldPosition();
    if (auto* g = obj->GetComponent<Graphic>()) {
        // The offset from the pivot to the middle: with pivot (0, 0) and size 100 by 40 it is (50,
        // 20), and with pivot (0.5, 0.5) it is zero. The world transform then carries it along
        // with the object's placement.
        Vec2 local{(0.5f - g->pivot.x) * g->size.x, (0.5f - g->pivot.y) * g->size.y};
        centre = obj->WorldTransform().Apply(local);
    }
    windowPos = Canvas::CanvasToWindow(centre);
    return true;
}

FlowRunner::Status FlowRunner::Tick() {
    // Commands that complete at once run in the same frame; one that waits holds the rest.
    while (status == Status::Running) {
        // Tested with >= because `quit` moves the index past the end. An empty script finishes on
        // its first tick.
        if (next >= script.commands.size()) {
            status = Status::Finished;
            break;
        }
        const FlowCommand& c = script.commands[next];
        // Starts the command's clock and frame count once, so that Step sees frame 0 on its first
        // call and can do its one-time work there.
        if (!begun) {
            begun = true;
            startTime = Time::GameTime();
            frameInCommand = 0;
        }
        bool done = Step(c);
        frameInCommand++;
        // Looked at before the result, since a failed `expect` also returns true. The index stays
        // on the command that failed.
        if (status != Status::Running) break;
        if (!done) break;
        next++;
        begun = false;
    }
    return status;
}

bool FlowRunner::Step(const FlowCommand& c) {
    const auto& w = c.words;
    const std::string& v = w[0];
    auto& input = Input::GetInstance();
    double elapsed = Time::GameTime() - startTime;
    if (v == "wait") {
        // The small allowance absorbs rounding in the summed frame times, so a wait does not run a
        // frame long. `wait 0` completes at once.
        if (w.size() == 2) return elapsed + 1e-6 >= Num(w[1]);
        float timeout = w.size() == 4 ? Num(w[3]) : 30.0f;
        bool ok = false;
        if (w[1] == "scene") {
            // There may be no active scene yet; the wait then goes on.
            Scene* s = SceneManager::GetInstance().Active();
            ok = s && s->Name() == w[2];
        } else {
            int seen = EventLog::GetInstance().Count(w[2]);
            // Starts at 0 for a new name, and each successful wait uses up one event. With 3
            // emitted and 1 taken, two waits pass at once and a third holds. Events from before
            // the wait count as well.
            int& taken = eventsTaken[w[2]];
            if (seen > taken) {
                taken++;
                ok = true;
            }
        }
        if (ok) return true;
        // Reached just when the condition is still unmet, so an event that arrives on the last
        // frame passes.
        if (elapsed > timeout) Fail(c, "timed out after " + std::to_string(timeout) + " s");
        return false;
    }
    if (v == "tap" && w.size() == 4) {
        // One tap per character of the text, on the key named PREFIX + the character; the
        // separators of a grouped text are not keys.
        if (frameInCommand == 0) {
            GameObject* obj = SceneManager::GetInstance().Find(w[2]);
            Text* t = obj ? obj->GetComponentInChildren<Text>() : nullptr;
            if (!t) {
                Fail(c, "no text at " + w[2]);
                return false;
            }
            // Read once on frame 0, so a text that changes while its keys are tapped does not
            // alter the sequence.
            keys.clear();
            for (char ch : t->text)
                if (ch != '-' && ch != ' ') keys += ch;
        }
        // Two frames to a key, down on the even one and up on the odd: "A-1" gives the keys A and
        // 1, tapped in frames 0 to 3. Frame 4 finds k = 2 and completes, as an empty text does on
        // frame 0.
        const size_t k = static_cast<size_t>(frameInCommand / 2);
        if (k >= keys.size()) return true;
        if (frameInCommand % 2 == 0) {
            // Looked up afresh for each press, so a key that has moved since the last one is still
            // hit.
            if (!ObjectCentre(w[3] + keys[k], from, c)) return false;
            input.PointerDown(0, from);
        } else {
            // Released where it was pressed, even if the key has moved meanwhile.
            input.PointerUp(0, from);
        }
        return false;
    }
    if (v == "tap") {
        if (frameInCommand == 0) {
            if (w.size() == 3) from = {Num(w[1]), Num(w[2])};
            else if (!ObjectCentre(w[1], from, c)) return false;
            input.PointerDown(0, from);
            // Holds the press until the next tick, so the game has a frame with the pointer down.
            return false;
        }
        input.PointerUp(0, from);
        return true;
    }
    // Completes at once, so a down, move and up in a row land in the same frame unless a `wait`
    // stands between them.
    if (v == "touch") {
        Vec2 p{Num(w[2]), Num(w[3])};
        if (w[1] == "down") input.PointerDown(0, p);
        else if (w[1] == "move") input.PointerMove(0, p);
        else input.PointerUp(0, p);
        return true;
    }
    if (v == "swipe") {
        float seconds = std::max(0.0f, Num(w[5]));
        if (frameInCommand == 0) {
            from = {Num(w[1]), Num(w[2])};
            to = {Num(w[3]), Num(w[4])};
            input.PointerDown(0, from);
            return false;
        }
        // A time of 0 goes straight to the end, which also avoids dividing by zero. Halfway
        // through a 2 second swipe t is 0.5.
        float t = seconds <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsed / seconds));
        Vec2 p = Vec2::Lerp(from, to, t);
        if (t >= 1.0f) {
            // Moves to the exact end before letting go, since the last frame seldom falls on it.
            input.PointerMove(0, p);
            input.PointerUp(0, p);
            return true;
        }
        input.PointerMove(0, p);
        return false;
    }
    if (v == "key") {
        if (w[1] == "paste") input.PressPaste();
        else input.PressBack();
        return true;
    }
    if (v == "expect") {
        GameObject* obj = SceneManager::GetInstance().Find(w[2]);
        // `expect hidden` fails here as well: the object must exist and be hidden.
        if (!obj) {
            Fail(c, "no object " + w[2]);
            return false;
        }
        if (w[1] == "shown" && !obj->IsShown()) Fail(c, "object " + w[2] + " is hidden");
        if (w[1] == "hidden" && obj->IsShown()) Fail(c, "object " + w[2] + " is shown");
        if (w[1] == "text") {
            Text* t = obj->GetComponentInChildren<Text>();
            if (!t) Fail(c, "object " + w[2] + " has no text");
            else if (t->text != w[3]) Fail(c, "object " + w[2] + " reads \"" + t->text + "\"");
        }
        return true;
    }
    if (v == "leave") {
        // Game time stands still while the player is away, so the time away is counted in the
        // display's frames (60 a second).
        const bool background = w[1] == "background";
        if (!(background ? host.setAway : host.setFocused) || !host.playerHere) {
            Fail(c, "the player cannot leave this run");
            return false;
        }
        // The two callbacks have opposite senses: setAway takes true for gone, setFocused takes
        // false.
        auto gone = [&](bool isGone) { background ? host.setAway(isGone) : host.setFocused(!isGone); };
        if (frameInCommand == 0) gone(true);
        // 1.5 seconds is 90 frames, so frames 0 to 89 wait. This needs Tick to go on being called
        // while the player is away.
        if (frameInCommand < Num(w[2]) * 60.0f) return false;
        // Asked again on later frames until the host reports the player back, and the return is
        // requested each time.
        if (!host.playerHere()) {
            // Back; the next command waits for the first frame with the player here.
            gone(false);
            return false;
        }
        return true;
    }
    if (v == "screenshot") {
        // A host without a screenshot function fails the command just as a failed write does.
        if (!host.takeScreenshot || !host.takeScreenshot(w[1])) Fail(c, "cannot write screenshot " + w[1]);
        return true;
    }
    if (v == "quit") {
        if (host.quit) host.quit();
        // Skips the remaining commands; Tick then steps past the end and reports Finished, even
        // when the host has no quit function.
        next = script.commands.size();
        return true;
    }
    return true;
}
