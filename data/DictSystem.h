#pragma once

#include "app/Singleton.h"
#include "data/DictDataBase.h"

// The start-up screen's texts, in four languages (only English and Japanese are ever shown).
class DictSystem : public DictDataBase, public Singleton<DictSystem> {
 public:
  DictSystem() = default;
  ~DictSystem() override = default;

  using DictDataBase::GetDictdata;
  sDictData GetDictdata(int kind) override;

  static const sDictData m_info;
};
