#include "game/audio/SoundManager.h"

namespace Quillon::Glidepuck {

// The clips and the mixer join when the game's audio is wired in; until then
// each effect is only counted.
void SoundManager::PlayMenuClickSound() { ++counts_.click; }
void SoundManager::PlayBorderSound() { ++counts_.border; }
void SoundManager::PlayPuckHitSound() { ++counts_.puckHit; }
void SoundManager::PlayGoalSound() { ++counts_.goal; }
void SoundManager::PlayWinSound() { ++counts_.win; }
void SoundManager::PlayLoseSoudn() { ++counts_.lose; }
void SoundManager::UpdateSoundStats() { ++counts_.statsUpdates; }

}  // namespace Quillon::Glidepuck
