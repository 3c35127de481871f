#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "data/ContentText.h"

// The closing monologue of each destiny route of the normal mode, in English and Japanese.
class MessageData : public Singleton<MessageData> {
 public:
  struct _breedEndMsg {
    // The text lines, then the empty string that ends the monologue; a line of a single
    // full-width space looks empty but does not end it.
    std::vector<std::string> lines;
  };

  static constexpr unsigned int kRouteCount = content::kRouteCount;

  ~MessageData() override = default;

  // The table row of route min(route, 3) in the current language. Readers keep the address
  // and walk the lines up to the empty string; the row lives until the process ends.
  const _breedEndMsg* GetBreedEnd(unsigned int route) const;

  static const std::array<_breedEndMsg, kRouteCount> m_breed_finish_msg_jp;
  static const std::array<_breedEndMsg, kRouteCount> m_breed_finish_msg_en;

 private:
  friend class Singleton<MessageData>;
  MessageData() = default;
};
