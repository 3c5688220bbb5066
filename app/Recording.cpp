/*
 * Writes a run's input as lines of JSON and reads back the first of them. Open writes the header,
 * Frame appends what a frame received, and End adds the frame count and closes the file; they
 * share one file handle, and Frame and End do nothing while it is null. The header carries two
 * hashes, from BuildId and DataId, and ReadRecordingHeader returns them for comparison.
 */
#include "app/Recording.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hb::app {
namespace {
// Frame compares with this exactly, so a length that differs only in its last bit is still written
// out.
constexpr double FixedFrame = 1.0 / 60.0;

// Takes the hash so far and returns the next, so calls can be chained over several strings. The
// bytes must be unsigned: a negative char would be sign-extended and change the upper bits too.
// The multiplication is meant to wrap at 64 bits.
uint64_t Fnv(uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. Leading zeros are kept, so 255 gives 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string BuildId() {
    // Hashing reads the whole executable, so it is done on the first call and kept.
    static const std::string id = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return std::string(HB_VERSION) + "+" + (ec ? std::string("unknown") : Hex(Fnv(14695981039346656037ull, ReadAll(exe))));
    }();
    return id;
}

std::string DataId(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // An error ends the walk with the files found so far; a missing folder therefore hashes as an
    // empty one.
    for (std::filesystem::recursive_directory_iterator it(dataDir, ec), end; it != end && !ec; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // A directory is walked in no fixed order, and the hash depends on order; without the sort,
    // equal data could get different ids.
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;
    for (const auto& f : files) {
        // The path is relative and uses forward slashes, so moving the whole folder keeps the id
        // while renaming a file inside it changes the id.
        h = Fnv(h, std::filesystem::relative(f, dataDir).generic_string());
        h = Fnv(h, ReadAll(f));
    }
    return Hex(h);
}

RunRecorder::~RunRecorder() {
    // Closes the file of a run that never reached End; after End the pointer is null, so it is not
    // closed twice.
    if (file_) std::fclose(file_);
}

bool RunRecorder::Open(const std::string& path, const Options& options, Vec2 screen,
                       const std::filesystem::path& dataDir, const std::string& savedRecord, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot be written";
        return false;
    }
    nlohmann::ordered_json header = {{"hangbladeRecording", 1},
                                     {"build", BuildId()},
                                     {"data", DataId(dataDir)},
                                     {"seed", options.seed.value_or(1)},
                                     {"screen", {static_cast<int>(screen.x), static_cast<int>(screen.y)}},
                                     {"level", options.startLevel},
                                     {"save", savedRecord}};
    // The header must stay on one line because the reader parses only the first; indent -1 does
    // that. Invalid UTF-8 in a string is replaced, where the default handler would throw.
    std::fprintf(file_, "%s\n", header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(file_);
    return true;
}

void RunRecorder::Frame(uint64_t frame, double seconds, const std::vector<PointerEvent>& events) {
    if (!file_) return;
    const auto f = static_cast<unsigned long long>(frame);
    // 17 digits bring a double back exactly, as 9 do for the float positions below. A frame of the
    // usual length without events writes nothing.
    if (seconds != FixedFrame) std::fprintf(file_, "{\"frame\":%llu,\"dt\":%.17g}\n", f, seconds);
    for (const PointerEvent& e : events)
        std::fprintf(file_, "{\"frame\":%llu,\"kind\":\"%s\",\"x\":%.9g,\"y\":%.9g,\"finger\":%lld}\n", f,
                     PointerPhaseName(e.phase), static_cast<double>(e.position.x), static_cast<double>(e.position.y),
                     static_cast<long long>(e.fingerId));
    if (seconds != FixedFrame || !events.empty()) std::fflush(file_);
}

void RunRecorder::End(uint64_t frames) {
    if (!file_) return;
    std::fprintf(file_, "{\"end\":%llu}\n", static_cast<unsigned long long>(frames));
    std::fclose(file_);
    file_ = nullptr;
}

bool ReadRecordingHeader(const std::string& path, RecordingHeader& header, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = path + ": cannot be read";
        return false;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the next test.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("hangbladeRecording")) {
        error = path + ": 1: not a recording (its first line has no \"hangbladeRecording\")";
        return false;
    }
    // A missing key or one of another type leaves the header's field as it was.
    auto text = [&](const char* key, std::string& out) {
        if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    text("build", header.build);
    text("data", header.data);
    text("save", header.save);
    if (j.contains("seed") && j["seed"].is_number_unsigned()) header.seed = j["seed"].get<uint64_t>();
    // The range is checked on 64 bits before narrowing to int: 999999 is taken, while -1 or
    // 1000000 leaves the level unchanged.
    if (j.contains("level") && j["level"].is_number_integer() && j["level"].get<int64_t>() >= 0 &&
        j["level"].get<int64_t>() < 1000000)
        header.level = static_cast<int>(j["level"].get<int64_t>());
    // A missing key becomes null here and fails the array test. Unlike the other fields, the
    // screen is required, with whole sides from 1 to 99999: [1125, 2000] passes, [0, 720] does
    // not.
    const auto& s = j.contains("screen") ? j["screen"] : nlohmann::json();
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_unsigned() || !s[1].is_number_unsigned() ||
        s[0].get<uint64_t>() == 0 || s[1].get<uint64_t>() == 0 || s[0].get<uint64_t>() > 99999 ||
        s[1].get<uint64_t>() > 99999) {
        error = path + ": 1: \"screen\" must be [width, height] in pixels";
        return false;
    }
    header.screenWidth = static_cast<int>(s[0].get<uint64_t>());
    header.screenHeight = static_cast<int>(s[1].get<uint64_t>());
    return true;
}

}  // namespace hb::app
