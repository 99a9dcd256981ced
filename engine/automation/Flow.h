#pragma once
// Flow scripts: everything a player can do, a script can do. One command a line; '#' starts a
// comment. Verbs:
//   wait SECONDS | wait scene NAME [TIMEOUT] | wait event NAME [TIMEOUT]
//   tap OBJECT/PATH | tap X Y | touch down|move|up X Y | swipe X1 Y1 X2 Y2 SECONDS | key back
//   key paste (Ctrl+V: what the game last put on the clipboard, in a headless run)
//   expect shown|hidden OBJECT/PATH | expect text OBJECT/PATH "TEXT" | screenshot FILE | quit
//   tap keys TEXT/PATH KEY/PREFIX: reads the text of one object and taps KEY/PREFIX + each of
//   its characters in turn (dashes and spaces skipped), as a finger keys in a code
//   leave background|focus SECONDS (the player leaves: the app goes to the background or the
//     window loses focus, for SECONDS of the display's frames at 60 a second, then comes back)
// Coordinates are window pixels, origin bottom-left, y up, within a million either way; seconds
// run from 0 to a day (a number outside, nan or inf is a bad script, exit 2 with its line).
// Waits count game time; a timed-out wait fails like an expectation. `wait event` takes the next event of that name not yet taken
// by an earlier wait, so an event that came just before the wait still counts.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Math.h"

struct FlowCommand {
    int line = 0;
    std::vector<std::string> words;  // the verb first; a quoted text is one word
};

class FlowScript {
public:
    // Waits, timeouts and durations run from 0 to a day; coordinates are finite and within this.
    static constexpr double kMaxSeconds = 86400;
    static constexpr double kMaxCoordinate = 1e6;
    // A whole word that is a finite decimal number (no nan, no inf, no overflow to either).
    static bool ParseNumber(const std::string& text, double& out);
    // Returns false and sets ERROR ("line N: ...") for a bad script.
    static bool Parse(const std::string& text, FlowScript& out, std::string& error);
    std::vector<FlowCommand> commands;
};

// What a script does to the platform, given by whoever runs it: pictures go to the backend, and
// the player leaves, comes back and quits through the application. Without its part `leave` or
// `screenshot` fails its line, and `quit` only ends the script.
struct FlowHost {
    std::function<bool(const std::string& file)> takeScreenshot;  // false: no picture written
    std::function<void(bool away)> setAway;        // the app in the background (or back)
    std::function<void(bool focused)> setFocused;  // the window loses (or gets back) the input
    std::function<bool()> playerHere;              // back and focused
    std::function<void()> quit;
};

class FlowRunner {
public:
    enum class Status { Running, Finished, Failed };
    explicit FlowRunner(FlowScript script, FlowHost host = {}) : script(std::move(script)), host(std::move(host)) {}

    // Called once per frame before input is read.
    Status Tick();
    Status GetStatus() const { return status; }
    const std::string& Message() const { return message; }

private:
    bool Step(const FlowCommand& c);  // true when the command is complete
    void Fail(const FlowCommand& c, const std::string& why);
    bool ObjectCentre(const std::string& path, Vec2& windowPos, const FlowCommand& c);

    FlowScript script;
    FlowHost host;
    size_t next = 0;
    Status status = Status::Running;
    std::string message;
    // State of the command in progress.
    bool begun = false;
    double startTime = 0;
    int frameInCommand = 0;
    Vec2 from, to;
    std::string keys;  // what `tap keys` types
    std::map<std::string, int> eventsTaken;
};
