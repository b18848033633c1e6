// The stand-in score server for desktop play and end-to-end tests: the game's score server
// protocol on loopback, kept in an SQLite file, with the simulated friends' scores seeded.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/scoreserver/FriendSeed.h"
#include "tools/scoreserver/ScoreServer.h"
#include "tools/scoreserver/ScoreStore.h"

namespace {

constexpr const char* kUsage =
    "usage: plinkora-scoreserver [options]\n"
    "  --host H       address to listen on (default 127.0.0.1)\n"
    "  --port N       port (default 8080); 0 takes a free one\n"
    "  --settings F   the game's settings.json: listen on its score.port (the game's\n"
    "                 default 8080 when it names none)\n"
    "  --data-dir D   the game's data folder: friends' scores from D/facebook.json,\n"
    "                 records in D/scoreserver.db unless --db says otherwise\n"
    "  --db FILE      the SQLite file (default scoreserver.db in the data folder or here)\n"
    "  --fault F      none, down, slow, 500, garbage, cut or newline\n"
    "  --slow-ms N    how long a slow answer waits (default 15000)\n"
    "  --log          print a line for every request\n"
    "Prints \"listening on port N\" once it serves; stops at SIGINT or SIGTERM.\n";

// The port the game will ask for: score.port of its settings file, 8080 without one.
int portOfGameSettings(const std::string& file) {
  constexpr int kGameDefault = 8080;
  std::ifstream in(file);
  if (!in) return kGameDefault;
  // Broken JSON gives a discarded value in place of an exception, so a bad settings file costs a
  // warning and the default port.
  auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    std::fprintf(stderr, "scoreserver: %s is not a JSON object; port %d\n", file.c_str(),
                 kGameDefault);
    return kGameDefault;
  }
  const auto score = doc.find("score");
  if (score == doc.end() || !score->is_object()) return kGameDefault;
  const auto port = score->find("port");
  // The end check comes first because *port may not be read without it, and the range check comes
  // before get<int>, so a huge number cannot be narrowed into a plausible port. A port written as
  // 8080.0 is not an integer and falls back too.
  if (port == score->end() || !port->is_number_integer() || *port < 1 || *port > 65535) {
    return kGameDefault;
  }
  return port->get<int>();
}

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string dataDir;
  std::string db;
  scoreserver::Fault fault = scoreserver::Fault::None;
  int slowMs = 15000;
  bool log = false;
};

// Applies options from left to right, so of --port and --settings the later one decides the port.
// On false, main prints the usage text and exits with 2.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i onto the value, so the loop does not read it as an option. --log is tested before
    // the call because it takes none.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--log") {
      o.log = true;
      continue;
    }
    const char* v = value();
    if (!v) return false;
    if (arg == "--host") {
      o.host = v;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long port = std::strtol(v, &end, 10);
      // An empty string also ends at a zero byte, hence the separate test of *v. "80a" stops at
      // the a and is refused; a number too big for long is clamped by strtol and fails the range.
      if (*v == '\0' || *end != '\0' || port < 0 || port > 65535) return false;
      o.port = static_cast<int>(port);
    } else if (arg == "--settings") {
      o.port = portOfGameSettings(v);
    } else if (arg == "--data-dir") {
      o.dataDir = v;
    } else if (arg == "--db") {
      o.db = v;
    } else if (arg == "--fault") {
      auto fault = scoreserver::parseFault(v);
      if (!fault) return false;
      o.fault = *fault;
    } else if (arg == "--slow-ms") {
      o.slowMs = std::atoi(v);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The server's threads inherit the blocked signals, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to come before the server starts its thread, which copies the mask at creation. A signal
  // that arrives during seeding stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    // SQLite creates a missing file but not a missing folder.
    if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir);
    // --db wins; with only --data-dir saves the file is saves/scoreserver.db, and with neither it
    // lies in the current folder.
    const std::string db =
        !options.db.empty() ? options.db
        : options.dataDir.empty()
            ? std::string("scoreserver.db")
            : (std::filesystem::path(options.dataDir) / "scoreserver.db").string();
    // Declared before the server, which keeps a reference to it, so it is destroyed after the
    // server.
    scoreserver::ScoreStore store(db);
    const size_t seeded = scoreserver::seedFriendScores(store, options.dataDir);

    scoreserver::ScoreServer server(store);
    // Fault and observer are set before start, so they hold from the first request.
    server.setFault(options.fault, options.slowMs);
    if (options.log) {
      server.setObserver([](const scoreserver::ReceivedRequest& r,
                            const scoreserver::EndpointAnswer& a) {
        std::printf("%s %s -> %d %s\n", r.method.c_str(), r.target.c_str(), a.status,
                    a.body.size() > 200 ? (a.body.substr(0, 200) + "...").c_str() : a.body.c_str());
        std::fflush(stdout);
      });
    }
    const int port = server.start(options.host, options.port);
    if (port < 0) {
      std::fprintf(stderr, "scoreserver: cannot listen on %s:%d\n", options.host.c_str(),
                   options.port);
      return 1;
    }
    std::fprintf(stderr, "scoreserver: %s, %zu friends' scores seeded, fault %s\n", db.c_str(),
                 seeded, scoreserver::faultName(options.fault));
    std::printf("listening on port %d\n", port);
    // Flushed at once because stdout is block-buffered into a pipe, and a script waiting for this
    // line would not see it.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scoreserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
