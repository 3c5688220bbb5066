/*
 * Defines a level's result and kind, and a record that bundles them with index, level count and
 * progress. The constructor fills the values, and afterwards they can only be read.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class LevelResult : int32_t { Undefined = 0, Lose = 1, Win = 2, Leave = 3 };
enum class LevelType : int32_t { normal = 0 };

// A level's outcome as outside services would see it; the game itself builds none.
class LevelData {
public:
    // The initialisers follow the order in which the members are declared, because C++ initialises
    // in that order whatever the parameter order is.
    LevelData(int32_t index, int32_t levelCount, LevelType levelType, float currentProgress, LevelResult levelResult)
        : _index(index), _levelCount(levelCount), _currentProgress(currentProgress), _levelResult(levelResult),
          _levelType(levelType) {}

    bool IsRandomLevel() const { return _isRandomLevel; }
    int32_t Index() const { return _index; }
    int32_t LevelCount() const { return _levelCount; }
    float CurrentProgress() const { return _currentProgress; }
    LevelResult _LevelResult() const { return _levelResult; }
    LevelType _LevelType() const { return _levelType; }

private:
    bool _isRandomLevel = false;
    int32_t _index;
    int32_t _levelCount;
    float _currentProgress;
    LevelResult _levelResult;
    LevelType _levelType;
};

}  // namespace hb::game
