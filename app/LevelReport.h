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
    double meanKills = 0.0, meanHeadShots = 0.0;
    int medianMultiplier = 0, bestMultiplier = 0;  // over the won runs
};

// The bot's closing JSON line out of its standard output; false with the reason.
bool ReadBotOutput(const std::string& text, std::vector<BotLevel>& out, int& seed, std::string& error);
// Every seed of a run folder: seed-N.out (the bot's standard output) with seed-N.trail.json beside
// it; false with the file and reason when one is missing or broken.
bool ReadRunFolder(const std::string& dir, std::vector<SeedRun>& out, std::string& error);

// Per level, in list order (levels not listed after, in the order first played).
std::vector<LevelRow> Aggregate(const std::vector<SeedRun>& runs);
// "level07.png" for the 7th listed level.
std::string PictureName(int number);
// The table and a picture section per level (pictures named levelNN.png under `pictureFolder`).
std::string LevelTable(const std::vector<LevelRow>& rows, int seeds, const std::string& pictureFolder);

// --level-table DIR: reads the run folder and prints the table as Markdown; 2 on a broken folder.
int RunLevelTable(const Options& options);

}  // namespace hb::app
