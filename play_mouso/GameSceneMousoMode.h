#pragma once

// The delusion play screen's modes; only 0 is ever used. Kept apart from the screen for the
// same reason as GameSceneMode: GameSceneMouso re-exposes it with
// `using GameSceneMousoMode = ::GameSceneMousoMode;`.
enum GameSceneMousoMode : int {
  GAME_SCENE_MOUSO_MODE_NORMAL = 0,
};
