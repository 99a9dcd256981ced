#pragma once
// A fresh data folder for a bench run: made anew under $TMPDIR (or /tmp) with a unique name, so
// that two benches at once never share one, and removed when the bench exits.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

inline std::string FreshBenchDir(const std::string& what) {
    static std::vector<std::string> made;
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            for (const auto& d : made) std::filesystem::remove_all(d, ec);
        });
        return true;
    }();
    (void)cleanup;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/runchase-bench-" + what + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("bench: cannot make a temporary folder");
        std::exit(2);
    }
    made.push_back(pattern);
    return pattern;
}
