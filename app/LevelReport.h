#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/LevelTrail.h"
#include "app/Options.h"

namespace hb::app {

// One level of one bot run, as its closing JSON line tells it.
struct BotLevel {
    std::string level;
    std::string result;  // "won", "lost", "timeout"
    double seconds = 0.0;
    int tries = 1;
    int kills = 0;
    int headShots = 0;
    int multiplier = 1;
};

// One seed: the bot's figures and the trail of the same run.
struct SeedRun {
    int seed = 0;
    std::vector<BotLevel> bot;
    std::vector<TrailLevel> trail;
};

// Death causes in the order the table shows them.
inline const std::vector<std::string> DeathCauses = {"saw", "spikes", "laser", "boss", "fall", "other"};

// One level over every seed that reached it.
struct LevelRow {
    std::string level;
    int number = 0;
    int runs = 0;  // seeds that played it
    int won = 0;
    double medianSeconds = 0.0, slowestSeconds = 0.0;
    double meanTries = 0.0;
    int mostTries = 0;
    std::map<std::string, int> deaths;  // cause -> deaths over every seed
    int deathsTold = 0;                 // runs whose trail was there to tell them
    int runsWithDeath = 0;              // of those, runs in which the hero died at least once
    double meanKills = 0.0, meanHeadShots = 0.0;
    int medianMultiplier = 0, bestMultiplier = 0;  // over the won runs
};

// The bot's closing JSON line out of its standard output; false with the reason.
bool ReadBotOutput(const std::string& text, std::vector<BotLevel>& out, int& seed, std::string& error);
// Every run of a run folder: seed-N.out (the bot's standard output) with seed-N.trail.json beside
// it, or seed-N-level-K.out and seed-N-level-K.trail.json for a run of one level on its own; false
// with the file and reason when one is missing or broken.
bool ReadRunFolder(const std::string& dir, std::vector<SeedRun>& out, std::string& error);

// Per level, in list order (levels not listed after, in the order first played).
std::vector<LevelRow> Aggregate(const std::vector<SeedRun>& runs);
// "level07.png" for the 7th listed level.
std::string PictureName(int number);
// The table and a picture section per level (pictures named levelNN.png under `pictureFolder`);
// with `careless` (a careless player's rows) also the curve table and a line on it per level.
std::string LevelTable(const std::vector<LevelRow>& rows, int seeds, const std::string& pictureFolder,
                       const std::vector<LevelRow>* careless = nullptr);
// Per level, the bot's deaths beside a careless player's (the bot minding no hazard): its won runs,
// the runs it died in, its deaths per run and what dealt them. How easily a level is lost shows
// here, where the bot alone hardly ever dies.
std::string CurveTable(const std::vector<LevelRow>& bot, const std::vector<LevelRow>& careless);

// --level-table DIR: reads the run folder (and DIR/careless, the careless player's runs, when there)
// and prints the tables as Markdown; 2 on a broken folder.
int RunLevelTable(const Options& options);

}  // namespace hb::app
