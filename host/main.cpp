#include <cstdio>

// Placeholder until the launch and the frame loop exist.
int main() {
  std::printf("kazaribo host\n");
  return 0;
}
