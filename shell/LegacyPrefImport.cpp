#include "shell/LegacyPrefImport.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

bool LegacyPrefImport::StripDeclaration(const std::string& text, std::string& out) {
    bool started = false;
    for (size_t i = 0; i < text.size(); i++) {
        if (!started) {
            if (text[i] == '<') {
                if (i + 1 >= text.size()) return false;  // a lone '<' at the end
                if (text[i + 1] == '?') {
                    started = true;
                    i++;
                }
            }
        } else if (text[i] == '?') {
            if (i + 1 >= text.size()) return false;  // a lone '?' at the end
            if (text[i + 1] == '>') {
                out = i + 3 <= text.size() ? text.substr(i + 3) : std::string();
                return true;
            }
        }
    }
    out = text.empty() ? std::string() : text.substr(1);
    return true;
}

namespace {
bool ReadWhole(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > LegacyPrefImport::kMaxFileBytes) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

// Numbers in the old file were written by Java in the C locale: parse them the same way.
int ParseInt(const char* s) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return 0;
    return static_cast<int>(v);
}
float ParseFloat(const char* s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    float v = 0;
    if (!(in >> v)) return 0;
    return v;
}
}  // namespace

bool LegacyPrefImport::IsReserved(const std::string& key) {
    for (const char* reserved : kReservedKeys)
        if (key == reserved) return true;
    return false;
}

LegacyPrefImport::Outcome LegacyPrefImport::Run(const std::string& root, const std::string& packageId) {
    auto& prefs = PlayerPrefs::GetInstance();
    auto& log = EventLog::GetInstance();
    Outcome o;
    // Any stored value of the flag, whatever its type, means the import has been checked: a
    // damaged flag must never bring the old file back over what was earned since.
    if (prefs.HasKey(kCheckedKey) && !prefs.HoldsInt(kCheckedKey))
        Log::Warn(std::string("legacy import: '") + kCheckedKey + "' is not an integer; the import counts as checked");
    if (prefs.HasKey(kCheckedKey)) {
        o.report = "Old data already applied";
        log.Emit("legacy_import", {{"outcome", "already_applied"}});
        return o;
    }
    o.attempted = true;
    prefs.SetInt(kCheckedKey, 1);  // before anything can fail: never tried twice
    std::string folder = root + packageId + "/shared_prefs/";
    std::string file = folder + kFileName;
    o.report = "Checking Old pref ...";

    auto fail = [&](const std::string& why) {
        o.report += "\nERROR: Native Exception for path = " + folder + kFileName;
        // No file is the ordinary first start of a new installation: not worth a line at info.
        Log::Write(why == kNoFile ? Log::Level::Debug : Log::Level::Info,
                   "legacy import: " + why + " (" + file + ")");
        log.Emit("legacy_import", {{"outcome", "failed"}, {"reason", why}, {"path", file}, {"written", o.written}});
        return o;
    };

    std::string text, stripped;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return fail(kNoFile);
    if (!ReadWhole(file, text)) return fail("cannot read the file");
    if (!StripDeclaration(text, stripped)) return fail("malformed declaration");
    o.report += "\nText Fetched...Data:\n" + stripped;

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(stripped.data(), stripped.size(), pugi::parse_default, pugi::encoding_utf8);
    pugi::xml_node rootNode = doc.first_child();
    if (!parsed || !rootNode) return fail(std::string("not XML: ") + parsed.description());
    size_t count = 0;
    for (auto n = rootNode.first_child(); n; n = n.next_sibling()) count++;
    o.report += "\nXML Loaded ...Data Count:\n" + std::to_string(count);

    for (pugi::xml_node n = rootNode.first_child(); n; n = n.next_sibling()) {
        std::string type = n.name();
        pugi::xml_attribute keyAttr = n.attribute("name"), valueAttr = n.attribute("value");
        if (!keyAttr || !valueAttr) return fail("an entry without a name or value attribute");
        std::string key = keyAttr.value(), value = valueAttr.value();
        o.report += "\nType: " + type + "   Key: " + key + "   value: " + value;
        EventLog::Json entry = {{"type", type}, {"key", key}, {"value", value}};
        if (IsReserved(key)) {
            // The game's own bookkeeping is never taken from the file: an entry resetting the
            // import's flag would run the import (and hand out its counts) at every start.
            Log::Info("legacy import: entry '" + key + "' is the game's own; not taken");
            entry["written"] = false;
            log.Emit("legacy_entry", entry);
            continue;
        }
        if (type == "boolean") {
            if (value.find("true") != std::string::npos) prefs.SetInt(key, 1);
            else if (value.find("false") != std::string::npos) prefs.SetInt(key, 0);
            else {
                entry["written"] = false;
                log.Emit("legacy_entry", entry);
                continue;
            }
        } else if (type == "int") {
            prefs.SetInt(key, ParseInt(value.c_str()));
        } else if (type == "float") {
            prefs.SetFloat(key, ParseFloat(value.c_str()));
        } else {
            prefs.SetString(key, value);
        }
        entry["written"] = true;
        log.Emit("legacy_entry", entry);
        o.written++;
    }
    o.report += "\nSucessfully Applied ...";
    o.succeeded = true;
    log.Emit("legacy_import", {{"outcome", "applied"}, {"written", o.written}});
    return o;
}
