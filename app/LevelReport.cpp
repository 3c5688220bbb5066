/*
 * Reads a folder of bot runs, sums them up level by level and prints the result as Markdown.
 * RunLevelTable calls ReadRunFolder, which pairs a run's .out file with its .trail.json; Aggregate
 * folds the runs into one row per level, and LevelTable writes the rows. Runs in a subfolder named
 * careless go the same way and add a comparison. Results and times come from the bot's summary,
 * deaths from the trails, so a level without a trail shows its deaths as a question mark, not as
 * 0.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace hb::app {

// Levels are appended to out as they pass the checks, so after a failure out may hold those before
// the bad entry.
bool ReadBotOutput(const std::string& text, std::vector<BotLevel>& out, int& seed, std::string& error) {
    // The summary is the last line that is a JSON object with "levels" (level lines come before it).
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{' && line.find("\"levels\"") != std::string::npos) last = line;
    if (last.empty()) {
        error = "no closing JSON line with \"levels\" (did the bot run to its end?)";
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j["levels"].is_array()) {
        error = "the closing JSON line does not parse as an object with a \"levels\" list";
        return false;
    }
    // 0 when the summary names no seed. ReadRunFolder does not use this value; it takes the seed
    // from the file name.
    seed = j.value("seed", 0);
    for (std::size_t i = 0; i < j["levels"].size(); ++i) {
        const nlohmann::json& l = j["levels"][i];
        // Ends as the last absent key of the list, since the loop does not stop at the first. An
        // entry that is not an object counts as lacking them.
        const char* missing = nullptr;
        for (const char* key : {"level", "result", "gameSeconds", "tries", "kills", "headShots", "multiplier"})
            if (!l.is_object() || !l.contains(key)) missing = key;
        // missing is tested first, so the members are looked up only when they are there.
        if (missing || !l["level"].is_string() || !l["result"].is_string() || !l["gameSeconds"].is_number()) {
            error = "/levels/" + std::to_string(i) + ": " + (missing ? std::string("no \"") + missing + "\"" : "a member of the wrong kind");
            return false;
        }
        BotLevel b;
        b.level = l["level"].get<std::string>();
        b.result = l["result"].get<std::string>();
        b.seconds = l["gameSeconds"].get<double>();
        b.tries = l["tries"].get<int>();
        b.kills = l["kills"].get<int>();
        b.headShots = l["headShots"].get<int>();
        b.multiplier = l["multiplier"].get<int>();
        out.push_back(std::move(b));
    }
    return true;
}

namespace {
// An empty file reads as true with an empty text; it is the parsing afterwards that turns it down.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return static_cast<bool>(in) || in.eof();
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 10, 20, 40, 50
// gives 30.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Fixed(double v, int decimals) {
    char s[32];
    // snprintf cuts a text longer than the buffer short instead of writing past its end.
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}
}  // namespace

bool ReadRunFolder(const std::string& dir, std::vector<SeedRun>& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir + ": not a folder";
        return false;
    }
    // Takes seed-7.out as well as seed-7-level-3.out and passes over other names. The first group
    // is the seed; the level part only lets one seed have several files.
    const std::regex name(R"(seed-([0-9]+)(-level-[0-9]+)?\.out)");
    std::vector<std::pair<int, fs::path>> found;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) found.emplace_back(std::stoi(m[1].str()), e.path());
    }
    if (found.empty()) {
        error = dir + ": no seed-N.out files";
        return false;
    }
    // Sorted by seed as a number, so 10 comes after 9, which sorting by name would not give; equal
    // seeds go by path. Aggregate relies on this order for levels without a number.
    std::sort(found.begin(), found.end());
    for (const auto& [seed, path] : found) {
        SeedRun run;
        std::string text, why;
        int told = 0;
        // why stays empty when the file itself could not be read, and the message is picked by
        // that.
        if (!ReadFile(path, text) || !ReadBotOutput(text, run.bot, told, why)) {
            error = path.string() + ": " + (why.empty() ? "cannot be read" : why);
            return false;
        }
        run.seed = seed;
        // seed-7.out needs seed-7.trail.json beside it; without the trail the whole folder is
        // refused.
        const fs::path trail = path.parent_path() / (path.stem().string() + ".trail.json");
        if (!ReadFile(trail, text)) {
            error = trail.string() + ": cannot be read";
            return false;
        }
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            error = trail.string() + ": not JSON";
            return false;
        }
        if (!TrailLog::FromJson(j, run.trail, why)) {
            error = trail.string() + ": " + why;
            return false;
        }
        out.push_back(std::move(run));
    }
    return true;
}

std::vector<LevelRow> Aggregate(const std::vector<SeedRun>& runs) {
    // Level order: by list number where the trail tells it, else as first played.
    std::vector<std::string> order;
    std::map<std::string, int> numbers;
    // Numbers are gathered from the trails of all runs before sorting, so one trail that knows a
    // level's number is enough for the rest.
    for (const SeedRun& run : runs) {
        for (const TrailLevel& t : run.trail)
            if (t.number > 0) numbers[t.level] = t.number;
        for (const BotLevel& b : run.bot)
            if (std::find(order.begin(), order.end(), b.level) == order.end()) order.push_back(b.level);
    }
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        // 1 << 30 puts levels without a number behind the numbered ones, and the stable sort keeps
        // those in the order first played. count is asked first because numbers[a] would add an
        // entry for a missing level.
        const int na = numbers.count(a) ? numbers[a] : 1 << 30, nb = numbers.count(b) ? numbers[b] : 1 << 30;
        return na < nb;
    });

    std::vector<LevelRow> rows;
    for (const std::string& id : order) {
        LevelRow row;
        row.level = id;
        row.number = numbers.count(id) ? numbers[id] : 0;
        std::vector<double> seconds, multipliers;
        double tries = 0, kills = 0, headShots = 0;
        for (const SeedRun& run : runs) {
            const auto b = std::find_if(run.bot.begin(), run.bot.end(), [&](const BotLevel& l) { return l.level == id; });
            // A run that did not play this level is left out, so the means and the median are over
            // the runs that did.
            if (b == run.bot.end()) continue;
            ++row.runs;
            row.won += b->result == "won";
            seconds.push_back(b->seconds);
            row.slowestSeconds = std::max(row.slowestSeconds, b->seconds);
            tries += b->tries;
            row.mostTries = std::max(row.mostTries, b->tries);
            kills += b->kills;
            headShots += b->headShots;
            // Only won runs give a multiplier, so lost ones do not pull the median down.
            if (b->result == "won") multipliers.push_back(b->multiplier);
            const auto t = std::find_if(run.trail.begin(), run.trail.end(), [&](const TrailLevel& l) { return l.level == id; });
            if (t == run.trail.end()) continue;
            // Counts the runs whose trail knows the level, which can be fewer than runs.
            // CurveTable divides the deaths by this number, and 0 means that nothing is known
            // about them.
            ++row.deathsTold;
            bool died = false;
            // A run with three deaths adds 3 to the causes but 1 to runsWithDeath.
            for (const TrailTry& tr : t->tries)
                if (tr.death) ++row.deaths[tr.death->cause], died = true;
            row.runsWithDeath += died;
        }
        row.medianSeconds = Median(seconds);
        if (row.runs > 0) {
            row.meanTries = tries / row.runs;
            row.meanKills = kills / row.runs;
            row.meanHeadShots = headShots / row.runs;
        }
        if (!multipliers.empty()) {
            // The lower middle: a block's own value, never one between two blocks.
            std::sort(multipliers.begin(), multipliers.end());
            // With 1, 2, 5, 10 the index is (4 - 1) / 2 = 1 and the result 2, where Median would
            // give 3.5.
            row.medianMultiplier = static_cast<int>(multipliers[(multipliers.size() - 1) / 2]);
            row.bestMultiplier = static_cast<int>(*std::max_element(multipliers.begin(), multipliers.end()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Pads to two digits: 3 gives level03.png, 112 gives level112.png. LevelTable links to these
// names, so the pictures have to be saved under them.
std::string PictureName(int number) {
    char s[32];
    std::snprintf(s, sizeof s, "level%02d.png", number);
    return s;
}

namespace {
int DeathCount(const LevelRow& r) {
    int n = 0;
    for (const auto& [cause, count] : r.deaths) n += count;
    return n;
}

// "saw 1, laser 2" in the table's order of causes; empty for none.
std::string Causes(const LevelRow& r) {
    // Goes through DeathCauses and not the row's own map, so that causes come in the same order in
    // each text.
    std::string s;
    for (const std::string& cause : DeathCauses)
        if (const auto it = r.deaths.find(cause); it != r.deaths.end())
            s += (s.empty() ? "" : ", ") + cause + " " + std::to_string(it->second);
    return s;
}

const LevelRow* Find(const std::vector<LevelRow>& rows, const std::string& level) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const LevelRow& r) { return r.level == level; });
    return it == rows.end() ? nullptr : &*it;
}
}  // namespace

// One line for each careless level, with the bot's row looked up by level name; a dash stands
// where the bot did not play it.
std::string CurveTable(const std::vector<LevelRow>& bot, const std::vector<LevelRow>& careless) {
    std::ostringstream md;
    // The six cause columns are fixed text, while the lines below loop over DeathCauses: a change
    // to that list needs the same change here and in the rule under the heading.
    md << "| # | level | bot: deaths, runs | careless: won | careless: runs with a death | careless: deaths per run |"
          " saw | spikes | laser | boss | fall | other | careless: median s |\n";
    md << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelRow& c : careless) {
        const LevelRow* b = Find(bot, c.level);
        md << "| " << (c.number > 0 ? std::to_string(c.number) : "-") << " | " << c.level << " | ";
        if (!b) md << "-";
        else if (b->deathsTold == 0) md << "?, " << b->runs;
        else md << DeathCount(*b) << ", " << b->runs;
        md << " | " << c.won << "/" << c.runs << " | ";
        // Question marks keep "not known" apart from "no deaths", and one per cause keeps the
        // columns in step.
        if (c.deathsTold == 0) {
            md << "? | ? |";
            for (std::size_t i = 0; i < DeathCauses.size(); ++i) md << " ? |";
        } else {
            // 3 deaths in 2 runs with a trail give 1.50.
            md << c.runsWithDeath << "/" << c.deathsTold << " | " << Fixed(static_cast<double>(DeathCount(c)) / c.deathsTold, 2) << " |";
            for (const std::string& cause : DeathCauses) {
                const auto it = c.deaths.find(cause);
                md << " " << (it == c.deaths.end() ? 0 : it->second) << " |";
            }
        }
        md << " " << Fixed(c.medianSeconds, 1) << " |\n";
    }
    return md.str();
}

std::string LevelTable(const std::vector<LevelRow>& rows, int seeds, const std::string& pictureFolder,
                       const std::vector<LevelRow>* careless) {
    // The column for other causes appears when at least one row has such a death. Heading, rule
    // and rows all go by this flag, so they keep the same number of cells.
    bool other = false;
    for (const LevelRow& r : rows) other = other || r.deaths.count("other");
    std::ostringstream md;
    md << "| # | level | won | median s | slowest s | tries (mean, most) | saw | spikes | laser | boss | fall |"
       << (other ? " other |" : "") << " kills | head shots | multiplier (median, best) |\n";
    md << "|---|---|---|---|---|---|---|---|---|---|---|" << (other ? "---|" : "") << "---|---|---|\n";
    for (const LevelRow& r : rows) {
        md << "| " << (r.number > 0 ? std::to_string(r.number) : "-") << " | " << r.level << " | " << r.won << "/" << r.runs;
        // seeds is the number of runs read; "3/4 (of 5)" tells that one run did not play the
        // level.
        if (r.runs < seeds) md << " (of " << seeds << ")";
        md << " | " << Fixed(r.medianSeconds, 1) << " | " << Fixed(r.slowestSeconds, 1) << " | " << Fixed(r.meanTries, 2) << ", "
           << r.mostTries << " |";
        for (const std::string& cause : DeathCauses) {
            if (cause == "other" && !other) continue;
            const auto it = r.deaths.find(cause);
            md << " " << (r.deathsTold == 0 ? "?" : it == r.deaths.end() ? "0" : std::to_string(it->second)) << " |";
        }
        md << " " << Fixed(r.meanKills, 1) << " | " << Fixed(r.meanHeadShots, 1) << " | ";
        // A best of 0 means no multiplier to show, as for a level that no run won.
        if (r.bestMultiplier > 0)
            md << "x" << r.medianMultiplier << ", x" << r.bestMultiplier;
        else
            md << "-";
        md << " |\n";
    }
    if (careless) md << "\n" << CurveTable(rows, *careless);
    for (const LevelRow& r : rows) {
        // Picture names are made from the number, so a level without one gets a row in the table
        // but no section here.
        if (r.number <= 0) continue;
        md << "\n### Level " << r.number << " (" << r.level << ")\n\n";
        // The row's gist beside its picture, so the picture reads without scrolling back.
        md << "Won " << r.won << " of " << r.runs << ", median " << Fixed(r.medianSeconds, 1) << " s, slowest "
           << Fixed(r.slowestSeconds, 1) << " s; deaths: ";
        const std::string deaths = Causes(r);
        // The test for known deaths comes first; with no trail the text is empty too and would
        // read "none".
        md << (r.deathsTold == 0 ? "not known" : deaths.empty() ? "none" : deaths) << ".";
        // c is null without careless runs, or when they lack this level, and the sentence is left
        // out.
        if (const LevelRow* c = careless ? Find(*careless, r.level) : nullptr) {
            const std::string theirs = Causes(*c);
            md << " A careless player won " << c->won << " of " << c->runs << ", died in " << c->runsWithDeath << " of "
               << c->deathsTold << " runs (" << (theirs.empty() ? "no deaths" : theirs) << ").";
        }
        md << "\n\n";
        md << "![level " << r.number << " from the side](" << pictureFolder << "/" << PictureName(r.number) << ")\n";
    }
    return md.str();
}

int RunLevelTable(const Options& options) {
    std::vector<SeedRun> runs;
    std::string error;
    if (!ReadRunFolder(options.levelTable, runs, error)) {
        std::fprintf(stderr, "hangblade: --level-table: %s\n", error.c_str());
        return 2;
    }
    // The careless player's runs, each level on its own, when the report made them.
    std::vector<LevelRow> careless;
    const std::string carelessDir = (std::filesystem::path(options.levelTable) / "careless").string();
    // The subfolder is optional: without it the list stays empty and no comparison is printed.
    // Once it exists, a broken file in it fails the whole table.
    if (std::error_code ec; std::filesystem::is_directory(carelessDir, ec)) {
        std::vector<SeedRun> theirs;
        if (!ReadRunFolder(carelessDir, theirs, error)) {
            std::fprintf(stderr, "hangblade: --level-table: %s\n", error.c_str());
            return 2;
        }
        careless = Aggregate(theirs);
    }
    // Printed through "%s" so that a percent sign in a level's name is not taken for a format.
    // Nothing is printed before both folders have been read, so a failure leaves no half table on
    // the output.
    std::printf("%s", LevelTable(Aggregate(runs), static_cast<int>(runs.size()), "levels", careless.empty() ? nullptr : &careless)
                          .c_str());
    return 0;
}

}  // namespace hb::app
