#include "data/DataSystemManager.h"

DataSystemManager::DataSystemManager() { load(); }

void DataSystemManager::load() {
  const int deviceLang = m_data.GetLang();
  m_file.load(m_data);
  // Until the player picks a language it follows the device at every start.
  if (!m_data.langChosen) m_data.SetLang(deviceLang);
}
