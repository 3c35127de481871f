#include "ranking/VantrelNetInterfaceEngine.h"

#include <cctype>
#include <cstdint>

#include "engine/Log.h"
#include "ranking/DB_Player.h"
#include "ranking/DB_Ranking.h"
#include "ranking/RankingForm.h"
#include "ranking/RankingReply.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

constexpr long kStatusOk = 200;
constexpr long kStatusBadRequest = 400;
constexpr long kStatusUnauthorized = 401;

bool isHttpAddress(const std::string& address) {
  std::string lower;
  for (const char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (lower.rfind("http://", 0) == 0 && address.size() > 7) || (lower.rfind("https://", 0) == 0 && address.size() > 8);
}

// Reply bodies are server data: always a "%s" argument, never a format. Any reply may echo
// the account's password, so "power" is masked in every one.
void logReply(const RankingReply& reply) { engine::log("%s", reply.MaskedText("power").c_str()); }

// Every kind of the table has an id of 0 or more, so a query that reaches the form always
// carries "mode"; the rule stays for the table's sake.
void addModeAndReverse(RankingForm& form, int64_t id, bool reverse) {
  if (id >= 0) form.Add("mode", id);
  if (reverse) form.Add("reverse", "1");
}

// The top-100 and around-the-player replies: items stored in order, invalid ones skipped,
// at most 100; with none accepted the table keeps what it held.
bool walkItems(const RankingReply& reply, RankingTable& table, DataRankingManager::Kind kind) {
  const tinyxml2::XMLElement* root = reply.Root();
  if (!root) return false;
  int accepted = 0;
  for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item && accepted < RankingTable::kEntries;
       item = item->NextSiblingElement()) {
    const char* rankText = RankingReply::ChildText(item, "rank");
    const char* nameText = RankingReply::ChildText(item, "name");
    const char* scoreText = RankingReply::ChildText(item, "score");
    if (!rankText || !nameText || !scoreText || !*nameText) continue;
    const int64_t rank = RankingReply::ToLong(rankText);
    const int64_t score = RankingReply::ToLong(scoreText);
    if (rank < 0 || score < 0) continue;
    if (accepted == 0) table.FreeRanking(kind);
    table.SetRanking(accepted, rank, score, nameText, kind);
    if (const char* me = RankingReply::ChildText(item, "me")) table.SetMyIndex(RankingReply::ToInt(me), kind);
    ++accepted;
  }
  if (accepted == 0) return false;
  table.SetNeedLoadRanking(false, kind);
  table.SetLoadRanking(true, kind);
  return true;
}

// The own rank as the score and own-rank replies carry it; false when rank or score is missing.
bool storePlayerRanking(const RankingReply& reply, DataRankingManager::Kind kind) {
  const char* rank = RankingReply::ChildText(reply.Root(), "rank");
  const char* score = RankingReply::ChildText(reply.Root(), "score");
  if (!rank || !score) return false;
  const char* entry = RankingReply::ChildText(reply.Root(), "entry");
  DB_Player::getInstance()->SetPlayerRanking(RankingReply::ToLong(rank), RankingReply::ToLong(score),
                                             entry ? RankingReply::ToLong(entry) : -1, kind);
  return true;
}

// The kind a ranking slot names; an id outside the int range names none.
template <class Slot>
bool kindOf(const Slot& slot, DataRankingManager::Kind& kind) {
  return slot.id >= INT32_MIN && slot.id <= INT32_MAX &&
         DataRankingManager::GetRankingKind(slot.kindName, static_cast<int>(slot.id), kind);
}

// The handler of a slot's reply: it starts from `succeeded` = the transport flag and
// `result` = failure, lets `body` decide, and ends with the slot's completion.
template <class Slot, class Body>
HttpRequest::Callback onReply(Slot& slot, Body body) {
  return [&slot, body](HttpClient*, HttpResponse* response) {
    slot.result = VantrelNetInterface::ResultFailure;
    slot.succeeded = response->succeeded;
    body(*response);
    if (slot.onDone) slot.onDone(slot.result == VantrelNetInterface::ResultSuccess);
  };
}

// The kind and the leading fields of a ranking query: "kvs", then "uuid" and "password"
// when `withAccount`; false when the slot names no kind of the table.
template <class Slot>
bool startQuery(const Slot& slot, bool withAccount, RankingForm& form, DataRankingManager::Kind& kind) {
  if (!kindOf(slot, kind)) return false;
  form.Add("kvs", slot.kindName);
  if (withAccount) {
    form.Add("uuid", slot.uuid);
    form.AddSecret("password", slot.password);
  }
  return true;
}

}  // namespace

VantrelNetInterfaceEngine::VantrelNetInterfaceEngine(const std::string& baseAddress, HttpClient* client)
    : m_client(client) {
  if (isHttpAddress(baseAddress)) {
    m_base = baseAddress;
    while (!m_base.empty() && m_base.back() == '/') m_base.pop_back();
  }
}

HttpClient* VantrelNetInterfaceEngine::client() const { return m_client ? m_client : HttpClient::getInstance(); }

std::shared_ptr<HttpRequest> VantrelNetInterfaceEngine::CreateRequest(const std::string& url, const RankingForm& form) {
  auto request = HttpRequest::create();
  request->setRequestType(HttpRequest::Type::Post);
  request->setUrl(url);
  request->setRequestData(form.Body().data(), form.Body().size());
  engine::log("Request URL : %s field: %s)", url.c_str(), form.LogText().c_str());
  return request;
}

bool VantrelNetInterfaceEngine::Send(const char* path, const RankingForm& form, int timeout,
                                     HttpRequest::Callback handler) {
  if (m_base.empty()) return false;
  std::shared_ptr<HttpRequest> request = CreateRequest(m_base + path, form);
  request->setResponseCallback(std::move(handler));
  HttpClient* http = client();
  http->setTimeoutForRead(timeout);
  http->setTimeoutForConnect(timeout);
  return http->send(request);
}

bool VantrelNetInterfaceEngine::Login(_loginInfo& slot) {
  RankingForm form;
  form.Add("uuid", slot.uuid);
  form.AddSecret("password", slot.password);
  return Send(kLoginPath, form, slot.timeout, onReply(slot, [&slot](const HttpResponse& response) {
                const bool ok = response.succeeded && response.responseCode == kStatusOk;
                const RankingReply reply(response.responseData);
                if (ok) logReply(reply);
                if (response.responseCode == kStatusUnauthorized) {
                  slot.result = ResultRefused;
                } else if (ok) {
                  const char* name = RankingReply::ChildText(reply.Root(), "name");
                  if (name && *name) {
                    slot.name = name;
                    slot.result = ResultSuccess;
                  }
                }
              }));
}

bool VantrelNetInterfaceEngine::Register(_registerInfo& slot) {
  if (slot.uuid.empty()) return false;
  RankingForm form;
  form.Add("uuid", slot.uuid);
  form.Add("name", slot.name);
  return Send(kRegisterPath, form, slot.timeout, onReply(slot, [&slot](const HttpResponse& response) {
                if (!response.succeeded || response.responseCode != kStatusOk) return;
                const RankingReply reply(response.responseData);
                const char* power = RankingReply::ChildText(reply.Root(), "power");
                if (power && *power) {
                  slot.password = power;
                  slot.result = ResultSuccess;
                }
                logReply(reply);
              }));
}

bool VantrelNetInterfaceEngine::Ranking(_rankingInfo& slot) {
  RankingForm form;
  DataRankingManager::Kind kind;
  if (!startQuery(slot, !slot.uuid.empty() && !slot.password.empty(), form, kind)) return false;
  addModeAndReverse(form, slot.id, slot.reverse);
  return Send(kRankingPath, form, slot.timeout, onReply(slot, [&slot, kind](const HttpResponse& response) {
                if (!response.succeeded || response.responseCode != kStatusOk) return;
                const RankingReply reply(response.responseData);
                logReply(reply);
                if (walkItems(reply, *DB_Ranking::getInstance(), kind)) slot.result = ResultSuccess;
              }));
}

bool VantrelNetInterfaceEngine::MyRanking(_rankingInfo& slot) {
  RankingForm form;
  DataRankingManager::Kind kind;
  if (!startQuery(slot, true, form, kind)) return false;
  addModeAndReverse(form, slot.id, slot.reverse);
  return Send(kMyRankingPath, form, slot.timeout, onReply(slot, [&slot, kind](const HttpResponse& response) {
                if (!response.succeeded) return;
                const RankingReply reply(response.responseData);
                logReply(reply);
                if (response.responseCode == kStatusOk && walkItems(reply, *DB_MyRanking::getInstance(), kind))
                  slot.result = ResultSuccess;
              }));
}

bool VantrelNetInterfaceEngine::SubmitScore(_scoreInfo& slot) {
  RankingForm form;
  DataRankingManager::Kind kind;
  if (!startQuery(slot, true, form, kind)) return false;
  form.Add("score", slot.score);
  if (slot.id >= 0) form.Add("mode", slot.id);
  form.Add("point", slot.point);
  if (slot.reverse) form.Add("reverse", "1");
  return Send(kScorePath, form, slot.timeout, onReply(slot, [&slot, kind](const HttpResponse& response) {
                if (!response.succeeded) return;
                const RankingReply reply(response.responseData);
                logReply(reply);
                if (response.responseCode != kStatusOk) return;
                slot.result = ResultSuccess;
                storePlayerRanking(reply, kind);
              }));
}

bool VantrelNetInterfaceEngine::OnlyRank(_onlyRankInfo& slot) {
  RankingForm form;
  DataRankingManager::Kind kind;
  if (!startQuery(slot, true, form, kind)) return false;
  addModeAndReverse(form, slot.id, slot.reverse);
  return Send(kOnlyRankPath, form, slot.timeout, onReply(slot, [&slot, kind](const HttpResponse& response) {
                if (!response.succeeded) return;
                const RankingReply reply(response.responseData);
                logReply(reply);
                // Like every status but the login's 401, the 400 counts only with a complete reply.
                if (response.responseCode == kStatusBadRequest) {
                  // The server does not know the score: send it again next time.
                  DataRankingManager* manager = DataRankingManager::getInstance();
                  manager->getData(kind)->needSubmit = 1;
                  manager->Save(kind);
                } else if (response.responseCode == kStatusOk && storePlayerRanking(reply, kind)) {
                  slot.result = ResultSuccess;
                }
              }));
}
