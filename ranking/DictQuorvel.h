#pragma once

#include "app/Singleton.h"
#include "data/DictDataBase.h"

// The ranking client's status texts, in four languages (only English and Japanese are
// ever shown). The request objects read the first six keys; the others belong to screens
// the game does not have.
class DictQuorvel : public DictDataBase, public Singleton<DictQuorvel> {
 public:
  DictQuorvel() = default;
  ~DictQuorvel() override = default;

  using DictDataBase::GetDictdata;
  sDictData GetDictdata(int kind) override;

  static const sDictData m_info;
};
