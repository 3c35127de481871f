#pragma once

#include <vector>

// A pool of integer indices that the play screens hand out as node tags.
class NodeTagAdmin {
 public:
  static constexpr unsigned int kNone = 0xFFFFFFFFu;

  explicit NodeTagAdmin(unsigned int n);
  virtual ~NodeTagAdmin() = default;

  unsigned int Get();             // the lowest free index, now in use; kNone when full
  bool IsGet(unsigned int i) const;
  void Release(unsigned int i);   // ignored for i >= n
  void AllRelease();

 private:
  unsigned int m_count;
  std::vector<bool> m_in_use;
};
