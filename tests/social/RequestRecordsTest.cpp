/*
 * Checks how incoming requests are sorted. The text holds records split by $, each with six fields
 * split by #: sender, name, request id, object, action and time. sortRequests() turns them into
 * rows to show and request ids to delete, given the present time and a test that tells which
 * objects concern an open lock. A second test checks how object and action decide a request's
 * kind.
 */
#include <gtest/gtest.h>

#include "Social/RequestRecords.h"

namespace {

// A fixed present time in seconds, so the ages at the limit are exact on every run.
constexpr int64_t kNow = 1'767'225'600;
const std::string kLife = "plinkora_life";

// Builds a well-formed record from an age: sender "a" with request "r1" for a life, asked 10
// seconds ago, ends in #1767225590.
std::string record(const std::string& from, const std::string& request, const std::string& object,
                   const std::string& action, int64_t age) {
  return from + "#Name " + from + "#" + request + "#" + object + "#" + action + "#" +
         std::to_string(kNow - age);
}

// Only key 75 counts as open here, which is why the request about key 60 stays a row.
bool aboutLock3(const std::string& objectId) {
  return objectId == "plinkora_episode_key_75";
}

// Rows and deletions need not add up to the record count: a malformed record is counted but
// appears in neither list.
struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> rows;      // request ids that become rows, in order
  std::vector<std::string> toDelete;  // request ids deleted at once
  int records;
};

// GoogleTest finds this by its name and prints the case's title in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class SortRequests : public ::testing::TestWithParam<Case> {};

TEST_P(SortRequests, RowsAndDeletions) {
  const Case& c = GetParam();
  const SortedRequests sorted = sortRequests(c.text, kNow, aboutLock3);
  std::vector<std::string> rows;
  for (const auto& r : sorted.rows) rows.push_back(r.request_id);
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(sorted.toDelete, c.toDelete);
  EXPECT_EQ(sorted.recordCount, c.records);
}

// Of two records with the same sender, object and action, the first in the text stays, even when
// the later one is newer (10 s old against 5 s). The age limit is inclusive: 604800 s goes, 604799
// s stays. In the malformed case the empty record between two $ is counted too, which makes five.
// With the earliest time, now minus time does not fit in 64 bits, so the age cannot come from a
// plain subtraction.
INSTANTIATE_TEST_SUITE_P(
    Requests, SortRequests,
    ::testing::Values(
        Case{"empty", "", {}, {}, 0},
        Case{"good",
             record("a", "r1", kLife, "askfor", 10) + "$" + record("b", "r2", kLife, "send", 10),
             {"r1", "r2"},
             {},
             2},
        Case{"duplicate: the first stays, the later one goes",
             record("a", "r1", kLife, "askfor", 10) + "$" + record("a", "r2", kLife, "askfor", 5),
             {"r1"},
             {"r2"},
             2},
        Case{"same sender, other action: no duplicate",
             record("a", "r1", kLife, "askfor", 10) + "$" + record("a", "r2", kLife, "send", 5),
             {"r1", "r2"},
             {},
             2},
        Case{"604800 s old goes, 604799 s old stays",
             record("a", "r1", kLife, "askfor", 604800) + "$" +
                 record("b", "r2", kLife, "askfor", 604799),
             {"r2"},
             {"r1"},
             2},
        Case{"an open lock goes, asked or given",
             record("a", "r1", "plinkora_episode_key_75", "askfor", 1) + "$" +
                 record("b", "r2", "plinkora_episode_key_75", "send", 1) + "$" +
                 record("c", "r3", "plinkora_episode_key_60", "send", 1),
             {"r3"},
             {"r1", "r2"},
             3},
        Case{"malformed: no row and never deleted",
             "a#A#r1#" + kLife + "#askfor$" +                                 // five fields
                 "a#A#r2#" + kLife + "#askfor#yesterday$" +                   // no time
                 "a#A#r3#" + kLife + "#give#" + std::to_string(kNow) + "$" +  // no action
                 "$" + record("b", "r4", kLife, "send", 1),
             {"r4"},
             {},
             5},
        Case{"the earliest time a record can carry is old, the latest is not",
             "a#A#r1#" + kLife + "#askfor#-9223372036854775808$" + "b#B#r2#" + kLife +
                 "#askfor#9223372036854775807",
             {"r2"},
             {"r1"},
             2}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(RequestKinds, ByObjectAndAction) {
  struct Row {
    std::string object, action;
    RequestKind kind;
  };
  for (const Row& r :
       std::vector<Row>{{kLife, "askfor", RequestKind::AskForLife},
                        {kLife, "send", RequestKind::GiveLife},
                        {"plinkora_episode_key_45", "askfor", RequestKind::AskForHelp},
                        {"plinkora_episode_key_45", "send", RequestKind::GiveHelp}}) {
    // The remaining fields keep their defaults, because the kind depends on object and action
    // alone.
    RequestRecord record;
    record.object_id = r.object;
    record.action_type = r.action;
    EXPECT_EQ(requestKind(record, kLife), r.kind) << r.object << " " << r.action;
  }
}

}  // namespace
