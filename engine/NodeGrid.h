#pragma once

#include <cstdint>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/ActionInstant.h"
#include "engine/Node.h"

namespace engine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// The vertex grid that a grid effect bends over a grid node's picture: (columns + 1) x
// (rows + 1) vertices spread over the window. Nothing is drawn; the vertices are real.
class Grid3D : public Ref {
 public:
  static Grid3D* create(int columns, int rows, const Size& area);
  int getColumns() const { return m_columns; }
  int getRows() const { return m_rows; }
  bool isActive() const { return m_active; }
  void setActive(bool active) { m_active = active; }
  const Vec3& getOriginalVertex(int column, int row) const { return m_original[index(column, row)]; }
  const Vec3& getVertex(int column, int row) const { return m_vertices[index(column, row)]; }
  void setVertex(int column, int row, const Vec3& v) { m_vertices[index(column, row)] = v; }
  // How far the vertices are from where they started, at most (0 at rest).
  float maxDisplacement() const;

 private:
  Grid3D() = default;
  size_t index(int column, int row) const { return static_cast<size_t>(row) * (m_columns + 1) + column; }
  int m_columns = 0, m_rows = 0;
  bool m_active = false;
  std::vector<Vec3> m_original, m_vertices;
};

// A node whose children are drawn through a grid, so that grid effects bend them.
class NodeGrid : public Node {
 public:
  static NodeGrid* create();
  NodeGrid() = default;
  ~NodeGrid() override;
  Grid3D* getGrid() const { return m_grid; }
  void setGrid(Grid3D* grid);
  bool isGridActive() const { return m_grid && m_grid->isActive(); }

 private:
  Grid3D* m_grid = nullptr;  // retained
};

// Base of the grid effects: they run on a NodeGrid (on any other node they do nothing) and
// leave its grid active when they end; StopGrid switches it off.
class GridAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;

 protected:
  Grid3D* grid() const;
  int m_columns = 1, m_rows = 1;
};

// Shakes every vertex by up to range points in x and y (and z when shakeZ). The offsets come
// from the effect's own generator, never from the game's random engine.
class Shake3D : public GridAction {
 public:
  static Shake3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
  void update(float t) override;

 private:
  int m_range = 0;
  bool m_shake_z = false;
  uint32_t m_state = 0x12345678u;
};

// Turns the vertices about a centre (world points): the angle grows with twirls and amplitude,
// rises and falls once over the duration and falls off with the distance from the centre.
class Twirl : public GridAction {
 public:
  static Twirl* create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                       float amplitude);
  void update(float t) override;

 private:
  Vec2 m_position;
  unsigned int m_twirls = 0;
  float m_amplitude = 0;
};

// Switches the target grid node's grid off; the picture is drawn plainly again.
class StopGrid : public ActionInstant {
 public:
  static StopGrid* create();
  void update(float t) override;
};

}  // namespace engine
