#pragma once
// The preference keys that outlive a level, with the default every reader passes. Keys are exact
// and case-sensitive: stored progress from earlier runs depends on them.

namespace ta::progress {

inline constexpr const char* kMaxOpenedLevel = "maxOpenedLevel";
inline constexpr int kMaxOpenedLevelDefault = 1;

inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr int kCurrentLevelDefault = 1;

inline constexpr const char* kMaxLevels = "maxLevels";
inline constexpr int kMaxLevelsDefault = 1;

/// Skill levels; every level scene starts them at 1 again.
inline constexpr const char* kLevelHealth = "levelHealth";
inline constexpr const char* kLevelFiring = "levelFiring";
inline constexpr const char* kLevelSpeed = "levelSpeed";
inline constexpr int kSkillLevelDefault = 1;

/// Target field of view of the camera, in degrees; stored unclamped.
inline constexpr const char* kZoom = "zoom";
inline constexpr float kZoomDefault = 26.0f;

/// 1 is sound on; any other value is off.
inline constexpr const char* kSoundFX = "SoundFX";
inline constexpr int kSoundFXDefault = 1;
inline constexpr int kSoundOn = 1;
inline constexpr int kSoundOff = 0;

}  // namespace ta::progress
