#pragma once

namespace engine {
class Clock;
class Random;
}  // namespace engine

class HostServices;
class User;
struct ConfigTable;

// What the map's dialogs read and call besides their host: the player record, the
// configuration, the clock and random source, and the host services. The run's come from
// its globals; tests build their own.
struct MapDialogServices {
  User& user;
  const ConfigTable& config;
  const engine::Clock& clock;
  engine::Random& random;
  HostServices& host;

  // The run's: gUser, Config, the director's clock and random source, hostServices().
  // Valid once the start-up has made the player record and the services.
  static MapDialogServices fromRun();
};
