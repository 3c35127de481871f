#pragma once

#include <memory>
#include <string>

#include "app/BuildSettings.h"
#include "engine/network/HttpClient.h"
#include "ranking/DataRankingManager.h"
#include "ranking/VantrelNetInterface.h"

class RankingForm;
class RankingReply;

// The ranking transport over the engine's HTTP client: form-encoded POSTs to the ranking
// host and XML replies handled on the main thread (the client's pump). The base address
// ("http://host[:port][/prefix]" or https) is the build's ranking host unless a caller
// passes another (trailing "/" dropped); an empty or non-http(s) address refuses every
// request and sends nothing.
// Construction sends nothing and opens no connection.
class VantrelNetInterfaceEngine : public VantrelNetInterface {
 public:
  explicit VantrelNetInterfaceEngine(const std::string& baseAddress = BuildSettings::kRankingHost,
                                     engine::network::HttpClient* client = nullptr);

  bool Login(_loginInfo& slot) override;
  // Refused for an empty device identifier: the server would bind the issued password to
  // it and the account could never log in again.
  bool Register(_registerInfo& slot) override;
  bool Ranking(_rankingInfo& slot) override;
  bool MyRanking(_rankingInfo& slot) override;
  bool SubmitScore(_scoreInfo& slot) override;
  bool OnlyRank(_onlyRankInfo& slot) override;

  // A new POST of `body` to `url`, logged with its secret fields masked.
  std::shared_ptr<engine::network::HttpRequest> CreateRequest(const std::string& url, const RankingForm& form);

  static constexpr const char* kLoginPath = "/quorvel/login.php";
  static constexpr const char* kRegisterPath = "/quorvel/register.php";
  static constexpr const char* kRankingPath = "/quorvel/kvs_top100_2_2.php";
  static constexpr const char* kMyRankingPath = "/quorvel/kvs_my_top100_2_2.php";
  static constexpr const char* kScorePath = "/quorvel/kvs_score_2_3.php";
  static constexpr const char* kOnlyRankPath = "/quorvel/kvs_onlyrank_2_3.php";

 private:
  bool Send(const char* path, const RankingForm& form, int timeout,
            engine::network::HttpRequest::Callback handler);
  engine::network::HttpClient* client() const;

  std::string m_base;  // empty when requests are refused
  engine::network::HttpClient* m_client;
};
