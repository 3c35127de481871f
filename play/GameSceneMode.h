#pragma once

// The normal play screen's modes; only 0 is ever used. The enumeration lives apart from the
// screen so that the content tables can take it without pulling the screen in. The screen
// class re-exposes it with `using GameSceneMode = ::GameSceneMode;`, so GameScene::GameSceneMode
// and GameSceneMode name one type and callers of the tables may write either.
enum GameSceneMode : int {
  GAME_SCENE_MODE_NORMAL = 0,
};
