// Fuzzes the legacy preferences import with the event log on: each input is the old version's
// file, read from disk as a real start would read it. Besides the sanitizers' own findings, it
// stops on an import that hands the file the game's own flag or that would run a second time.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"
#include "shell/LegacyPrefImport.h"

namespace {
const char* kPackage = "org.runchase.cricket";

const std::string& Root() {
    static const std::string root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("rc_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / kPackage / "shared_prefs");
        return dir.string() + "/";
    }();
    return root;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "legacy_import_fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The import's own lines at info would flood the run; warnings and errors still show.
    Log::SetMinLevel(Log::Level::Warn);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Root() + kPackage + "/shared_prefs/" + LegacyPrefImport::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Registry::ResetAll();
    Check(EventLog::GetInstance().OpenOutput("/dev/null"), "cannot open /dev/null");

    auto first = LegacyPrefImport::Run(Root(), kPackage);
    auto& prefs = PlayerPrefs::GetInstance();
    Check(first.attempted, "the first start did not try the import");
    Check(prefs.GetInt(LegacyPrefImport::kCheckedKey, 0) == 1, "the file changed the import's own flag");
    Check(!prefs.HasKey(LegacyPrefImport::kCheckedKey) || prefs.GetInt(LegacyPrefImport::kCheckedKey, -1) == 1,
          "the import's flag holds something else");
    Check(first.written >= 0, "a negative count of written entries");
    auto second = LegacyPrefImport::Run(Root(), kPackage);
    Check(!second.attempted, "the import ran a second time");
    Registry::ResetAll();
    return 0;
}
