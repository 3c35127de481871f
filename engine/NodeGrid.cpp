/*
 * Bends a grid of vertices over time for effects that run as actions on a NodeGrid. Starting an
 * effect gives the node a grid with matching cell counts and switches it on; each update then
 * writes new vertices computed from the original ones, so steps do not add up. StopGrid only
 * clears the active flag.
 */
#include "engine/NodeGrid.h"

#include <cmath>

#include "engine/Director.h"

namespace engine {

Grid3D* Grid3D::create(int columns, int rows, const Size& area) {
  // The vertex spacing below divides by both counts.
  if (columns < 1 || rows < 1) return nullptr;
  Grid3D* grid = new (std::nothrow) Grid3D();
  if (!grid) return nullptr;
  grid->m_columns = columns;
  grid->m_rows = rows;
  // Goes row by row with both edges included, the order that index() expects. Two columns over a
  // width of 480 give x = 0, 240, 480, and vertex (1, 1) is element 1 * 3 + 1 = 4.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      grid->m_original.push_back({area.width * c / columns, area.height * r / rows, 0.0f});
  grid->m_vertices = grid->m_original;
  grid->autorelease();
  return grid;
}

float Grid3D::maxDisplacement() const {
  float most = 0.0f;
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    const float dx = m_vertices[i].x - m_original[i].x, dy = m_vertices[i].y - m_original[i].y,
                dz = m_vertices[i].z - m_original[i].z;
    most = std::fmax(most, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return most;
}

NodeGrid* NodeGrid::create() { return createAutoreleased<NodeGrid>(); }

NodeGrid::~NodeGrid() {
  if (m_grid) m_grid->release();
}

void NodeGrid::setGrid(Grid3D* grid) {
  // Retaining first keeps the grid alive when the same one is set again.
  if (grid) grid->retain();
  if (m_grid) m_grid->release();
  m_grid = grid;
}

void GridAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* node = dynamic_cast<NodeGrid*>(target);
  if (!node) return;
  Grid3D* grid = node->getGrid();
  // A grid of the right size is reused with its vertices as the last effect left them, until the
  // first update overwrites them.
  if (!grid || grid->getColumns() != m_columns || grid->getRows() != m_rows) {
    grid = Grid3D::create(m_columns, m_rows, Director::getInstance()->getWinSize());
    node->setGrid(grid);
  }
  if (grid) grid->setActive(true);
}

Grid3D* GridAction::grid() const {
  auto* node = dynamic_cast<NodeGrid*>(m_target);
  return node ? node->getGrid() : nullptr;
}

Shake3D* Shake3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
  Shake3D* shake = newAutoreleased<Shake3D>();
  if (!shake) return nullptr;
  shake->setDuration(duration);
  // The fraction is cut off and the result is at least 1, so 15.9 gives 15 and 0 gives 1, which
  // Grid3D::create accepts.
  shake->m_columns = std::max(1, static_cast<int>(gridSize.width));
  shake->m_rows = std::max(1, static_cast<int>(gridSize.height));
  shake->m_range = range;
  shake->m_shake_z = shakeZ;
  return shake;
}

void Shake3D::update(float) {
  Grid3D* g = grid();
  if (!g) return;
  // For a range of 3 the span is 7; the remainder 0 to 6 minus 3 gives whole offsets from -3 to 3.
  const int span = m_range * 2 + 1;
  auto offset = [this, span]() {
    m_state = m_state * 1664525u + 1013904223u;  // a small generator of the effect's own
    // The lowest bits of such a generator repeat after few steps, so they are shifted out.
    return static_cast<float>(static_cast<int>((m_state >> 8) % static_cast<uint32_t>(span)) - m_range);
  };
  for (int r = 0; r <= g->getRows(); ++r)
    for (int c = 0; c <= g->getColumns(); ++c) {
      Vec3 v = g->getOriginalVertex(c, r);
      v.x += offset();
      v.y += offset();
      if (m_shake_z) v.z += offset();
      g->setVertex(c, r, v);
    }
}

Twirl* Twirl::create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                     float amplitude) {
  Twirl* twirl = newAutoreleased<Twirl>();
  if (!twirl) return nullptr;
  twirl->setDuration(duration);
  twirl->m_columns = std::max(1, static_cast<int>(gridSize.width));
  twirl->m_rows = std::max(1, static_cast<int>(gridSize.height));
  twirl->m_position = position;
  twirl->m_twirls = twirls;
  twirl->m_amplitude = amplitude;
  return twirl;
}

void Twirl::update(float t) {
  Grid3D* g = grid();
  if (!g) return;
  const Size win = Director::getInstance()->getWinSize();
  // Half the window's diagonal, 500 for 800 x 600; the minimum of 1 avoids a division by zero.
  const float reach = std::fmax(1.0f, std::hypot(win.width, win.height) * 0.5f);
  const float swell = std::sin(static_cast<float>(M_PI) * t);  // 0 at both ends
  for (int r = 0; r <= g->getRows(); ++r)
    for (int c = 0; c <= g->getColumns(); ++c) {
      const Vec3 o = g->getOriginalVertex(c, r);
      const float dx = o.x - m_position.x, dy = o.y - m_position.y;
      const float falloff = std::exp(-std::hypot(dx, dy) / reach);
      // With one twirl and amplitude 1, halfway through, the centre's angle is a full turn; at
      // distance reach it is about 0.37 of one.
      const float angle = 2.0f * static_cast<float>(M_PI) * m_twirls * m_amplitude * swell * falloff;
      const float cs = std::cos(angle), sn = std::sin(angle);
      g->setVertex(c, r, {m_position.x + dx * cs - dy * sn, m_position.y + dx * sn + dy * cs, o.z});
    }
}

StopGrid* StopGrid::create() { return newAutoreleased<StopGrid>(); }

void StopGrid::update(float) {
  auto* node = dynamic_cast<NodeGrid*>(m_target);
  if (node && node->getGrid()) node->getGrid()->setActive(false);
}

}  // namespace engine
