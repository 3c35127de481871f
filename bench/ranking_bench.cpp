// Main-thread cost of the ranking client's per-request work: building a form body and
// reading a full top-100 reply (the handler runs inside one frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ranking/RankingForm.h"
#include "ranking/RankingReply.h"

namespace {

// Every name carries an escaped ampersand, so the parser has an entity to decode in each item.
// Scores fall by 37 a rank: rank 1 gets 1000000 and rank 100 gets 1000000 - 99 * 37 = 996337.
std::vector<char> top100Reply() {
  std::string body = "<?xml version=\"1.0\"?><result>";
  for (int i = 0; i < 100; ++i) {
    body += "<item><rank>" + std::to_string(i + 1) + "</rank><name>player &amp; name " + std::to_string(i) +
            "</name><score>" + std::to_string(1000000 - i * 37) + "</score></item>";
  }
  body += "</result>";
  return std::vector<char>(body.begin(), body.end());
}

void BM_ReadTop100Reply(benchmark::State& state) {
  const std::vector<char> body = top100Reply();
  for (auto _ : state) {
    // Built anew in each iteration, so the cost of constructing the reply is timed together with
    // the walk over its items.
    RankingReply reply(body);
    int64_t sum = 0;
    for (const tinyxml2::XMLElement* item = reply.Root()->FirstChildElement("item"); item;
         item = item->NextSiblingElement()) {
      sum += RankingReply::ToLong(RankingReply::ChildText(item, "rank"));
      sum += RankingReply::ToLong(RankingReply::ChildText(item, "score"));
      benchmark::DoNotOptimize(RankingReply::ChildText(item, "name"));
    }
    // The sum and the name pointers are given to the benchmark library so that the compiler cannot
    // drop the lookups as unused.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ReadTop100Reply);

void BM_BuildScoreForm(benchmark::State& state) {
  // Mixes multi-byte characters with spaces, &, = and %, which form encoding has to escape; plain
  // ASCII letters would make the form look cheaper than it is.
  const std::string name = "カザリボ & friends = 100%";
  for (auto _ : state) {
    RankingForm form;
    form.Add("kvs", "Dummy");
    form.Add("uuid", "0f8fad5b-d9cb-469f-a165-70867728950e");
    form.AddSecret("password", name);
    form.Add("score", int64_t{123456789});
    form.Add("mode", int64_t{0});
    form.Add("point", name);
    form.Add("reverse", "1");
    benchmark::DoNotOptimize(form.Body().data());
  }
}
BENCHMARK(BM_BuildScoreForm);

}  // namespace
