// Maze: the arrow buttons walk the player while held; reaching the goal wins, touching a wall is an
// error and starts the level over, and leaving the screen slides the player back to its start.
#pragma once

#include "engine/tween/tween_handle.h"
#include "levels/GameBase.h"
#include "levels/interaction/HeldDirection.h"

class Game36 : public GameBase {
 public:
  static constexpr float kSlideBack = 0.2f;  ///< seconds of the slide back after leaving the screen

  engine::Ref<engine::Node> player;  ///< the walking image (2D body, Game36Role)
  engine::Ref<engine::Node> map;     ///< the maze walls (one node, several boxes)
  float moveSpeed = 4;               ///< reference pixels per frame (not scaled by frame time)
  int direction = 0;                 ///< held button: up 1, down 2, left 3, right 4; 0 none
  engine::Vec3 oldPosition;          ///< the player's start (world)

  void Start() override;   ///< remembers the start
  void Update() override;  ///< walks while a button is held, then the screen check
  /// A direction button went down (1 up, 2 down, 3 left, 4 right); ignored during the slide back.
  void OnPointerDown(int dir);
  void OnPointerUp();       ///< the button came up
  void OnColliderTarget();  ///< won at the level's element after 0.8 s
  void OnColliderWall();    ///< error at the level's element, then the level starts over
  /// The player, the walls and the goal are set and the player starts clear of every wall.
  bool CheckLevel(std::string& why) const override;

 private:
  bool OffScreen(const engine::Node* p) const;
  HeldDirection walk_;
  engine::TweenHandle slideBack_;
};
