#pragma once

#include <map>
#include <string>

#include "tools/scoreserver/ScoreStore.h"

namespace scoreserver {

// What an endpoint answers: an HTTP status and the body text.
struct EndpointAnswer {
  int status = 200;
  std::string body;
};

using Params = std::multimap<std::string, std::string>;

// The score server's protocol over `store`, one request at a time. `path` is the part
// below "/plinkora/" ("submit_score.php", ...); `params` are the decoded query or form
// fields. A missing or unreadable field answers 400 with a line saying which; an unknown
// path answers 404. Nothing in a field is ever read as anything but a value.
EndpointAnswer answerEndpoint(ScoreStore& store, const std::string& path, const Params& params);

// The answer of a ranking: "id,score" records joined by "-".
std::string rankText(const std::vector<RankEntry>& entries);

}  // namespace scoreserver
