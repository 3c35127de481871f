/*
 * Builds the ending monologues at load as lists closed by an empty string, and hands out pointers
 * to the rows.
 */
#include "data/MessageData.h"

#include "data/CurrentLang.h"

namespace {

std::array<MessageData::_breedEndMsg, MessageData::kRouteCount> monologues(
    const content::Lines (&texts)[content::kRouteCount]) {
  std::array<MessageData::_breedEndMsg, MessageData::kRouteCount> rows;
  for (unsigned int route = 0; route < MessageData::kRouteCount; ++route) {
    rows[route].lines.assign(texts[route].lines, texts[route].lines + texts[route].count);
    // The generated count leaves out the closing string, so it is added here: 3 text lines give 4
    // entries. Without it a reader would run past the end.
    rows[route].lines.emplace_back();
  }
  return rows;
}

}  // namespace

const std::array<MessageData::_breedEndMsg, MessageData::kRouteCount> MessageData::m_breed_finish_msg_jp =
    monologues(content::kBreedEndJp);
const std::array<MessageData::_breedEndMsg, MessageData::kRouteCount> MessageData::m_breed_finish_msg_en =
    monologues(content::kBreedEndEn);

// The language is chosen at this call; a pointer already held stays on its old language.
const MessageData::_breedEndMsg* MessageData::GetBreedEnd(unsigned int route) const {
  return &localizedRow(m_breed_finish_msg_en, m_breed_finish_msg_jp, route);
}
