// A small mutation fuzzer for machines without clang's libFuzzer, driving the same entry point:
//   fuzz_x [-seconds=N] [-runs=N] [-seed=N] [-max_len=N] CORPUS_DIR_OR_FILE...
// Each run takes a corpus entry, mutates it (bit flips, cut, duplicated or dropped ranges, and
// tokens that broke readers before: huge and negative numbers, nulls, unbalanced brackets) and
// hands it to the target. A crash writes the input to crash-<pid> first (sanitizers report it
// through their death callback, an uncaught exception through terminate) so it can be replayed:
//   fuzz_x crash-<pid>
#include <sanitizer/common_interface_defs.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {
// The input being run. It is global because the crash callbacks take no arguments, and it has to
// be set before the target is called, or the wrong bytes would be saved.
std::string current;

void WriteCurrent() {
    const std::string name = "crash-" + std::to_string(::getpid());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its name is printed.
    std::ofstream(name, std::ios::binary) << current;
    std::fprintf(stderr, "fuzz: the failing input (%zu bytes) is in %s\n", current.size(), name.c_str());
}

// The order matters: the first 14 entries are numbers, and Mutate picks a replacement for a number
// from just those. A number added there needs the 14 changed too.
const char* const Tokens[] = {
    "1e999", "-1e999", "3.4e39", "-3.4e39", "1e308", "9e18", "-1", "0", "-0", "1.5", "2147483648", "-2147483649",
    "4294967296", "18446744073709551616", "null", "true", "false", "[]", "{}", "\"\"", "\"#\"", "\"@\"", "\"#:\"",
    "[", "]", "{", "}", ",", ":", "\"", "\\u0000", "\\ud800", "\xff", "NaN", "Infinity", "\"template\"", "\"type\"",
    "\"fields\"", "\"components\"", "\"children\"", "\"@materials/gray\"", "\"#.\"", "[0,0,0]", "[1e40,0,0]",
};

// Applies one to four random edits to its own copy. The length limit is enforced only at the end,
// so the text may grow past it in between.
std::string Mutate(std::string s, std::mt19937_64& rng, std::size_t maxLen) {
    // A random index below n, or 0 for n = 0, which avoids a division by zero.
    auto pick = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        switch (rng() % 8) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1: s.insert(pick(s.size() + 1), 1, static_cast<char>(rng() % 256)); break;
            case 2:
                if (!s.empty()) {
                    const std::size_t at = pick(s.size());
                    // Removes at most 64 bytes and never past the end: with 10 bytes and at = 7,
                    // the length is 0 to 3. A length of 0 changes nothing.
                    s.erase(at, pick(std::min<std::size_t>(s.size() - at, 64) + 1));
                }
                break;
            case 3:
                if (!s.empty()) {
                    const std::size_t at = pick(s.size());
                    const std::string piece = s.substr(at, pick(std::min<std::size_t>(s.size() - at, 256) + 1));
                    s.insert(pick(s.size() + 1), piece);
                }
                break;
            case 4: s.insert(pick(s.size() + 1), Tokens[pick(std::size(Tokens))]); break;
            case 5: {  // a number replaced by a token
                std::vector<std::size_t> starts;
                // Collects where each run of digits begins. "12.5" has two starts, 0 and 3: from 0
                // the whole number is replaced, from 3 only the "5". A leading minus stays, so
                // "-7" can become "--1".
                for (std::size_t k = 0; k < s.size(); ++k)
                    if ((s[k] >= '0' && s[k] <= '9') && (k == 0 || !(s[k - 1] >= '0' && s[k - 1] <= '9') )) starts.push_back(k);
                // Leaves the switch, not the loop: a text without digits just loses this step.
                if (starts.empty()) break;
                const std::size_t at = starts[pick(starts.size())];
                std::size_t end = at;
                while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.' || s[end] == 'e' || s[end] == '-')) ++end;
                s.replace(at, end - at, Tokens[pick(14)]);
                break;
            }
            // Keeps a random front part, possibly nothing; the other cases therefore check for an
            // empty string or insert at 0.
            case 6: s.resize(pick(s.size() + 1)); break;
            default:
                // The literal has 12 characters, so its terminating zero is never picked.
                if (!s.empty()) s[pick(s.size())] = "{}[],:\"0-e.n"[pick(12)];
        }
    }
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

void AddCorpus(const std::filesystem::path& p, std::vector<std::string>& corpus) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        // An error while walking ends the loop and keeps the entries gathered so far.
        for (std::filesystem::recursive_directory_iterator it(p, ec), end; it != end && !ec; it.increment(ec))
            if (it->is_regular_file()) AddCorpus(it->path(), corpus);
        return;
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    corpus.push_back(text.str());
}

long Flag(int argc, char** argv, const char* name, long fallback) {
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=') return std::atol(argv[i] + n + 1);
    return fallback;
}
}  // namespace

int main(int argc, char** argv) {
    __sanitizer_set_death_callback(&WriteCurrent);
    std::set_terminate([] {
        WriteCurrent();
        std::abort();
    });
    const long seconds = Flag(argc, argv, "-seconds", 60);
    const long runs = Flag(argc, argv, "-runs", -1);
    const auto maxLen = static_cast<std::size_t>(Flag(argc, argv, "-max_len", 64 * 1024));
    // The seed is fixed unless given, so the same corpus in the same order yields the same
    // sequence of inputs.
    std::mt19937_64 rng(static_cast<uint64_t>(Flag(argc, argv, "-seed", 1)));
    std::vector<std::string> corpus;
    bool replay = false, anyFolder = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        replay = replay || std::filesystem::is_regular_file(argv[i]);
        anyFolder = anyFolder || std::filesystem::is_directory(argv[i]);
        AddCorpus(argv[i], corpus);
    }
    // One folder among the arguments is enough to turn replay off; the files named beside it then
    // serve as corpus entries.
    replay = replay && !anyFolder;
    // Keeps the corpus from being empty, which the modulo in the fuzzing loop relies on.
    if (corpus.empty()) corpus.push_back("{}");
    if (replay) {  // only files given: run each once, as they are (a crash to look at)
        for (const std::string& c : corpus) {
            current = c;
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(current.data()), current.size());
        }
        std::printf("fuzz: %zu inputs ran without a failure\n", corpus.size());
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    long done = 0;
    // Runs in full whatever the limits say, but counts towards them: with -runs=10 and 12 entries,
    // 12 run and the loop below is never entered.
    for (const std::string& c : corpus) {  // the corpus itself first
        current = c;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(current.data()), current.size());
        ++done;
    }
    // The clock is read only between runs, so a single slow input can overrun the time. A negative
    // run count means no limit.
    while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < end) {
        // Starts from an original corpus entry each time; mutated inputs are not added back, so
        // changes do not build up from run to run.
        current = Mutate(corpus[rng() % corpus.size()], rng, maxLen);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(current.data()), current.size());
        ++done;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fuzz: %ld runs in %.0f s without a failure (corpus %zu)\n", done, took, corpus.size());
    return 0;
}
