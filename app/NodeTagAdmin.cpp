/*
 * Hands out indices from a fixed pool by scanning one in-use flag per index from 0 up.
 */
#include "app/NodeTagAdmin.h"

NodeTagAdmin::NodeTagAdmin(unsigned int n) : m_count(n), m_in_use(n, false) {}

unsigned int NodeTagAdmin::Get() {
  for (unsigned int i = 0; i < m_count; ++i) {
    if (!m_in_use[i]) {
      m_in_use[i] = true;
      return i;
    }
  }
  return kNone;
}

// The range test comes first, so kNone answers false without reading the vector.
bool NodeTagAdmin::IsGet(unsigned int i) const { return i < m_count && m_in_use[i]; }

void NodeTagAdmin::Release(unsigned int i) {
  if (i < m_count) m_in_use[i] = false;
}

void NodeTagAdmin::AllRelease() { m_in_use.assign(m_count, false); }
