/*
 * Forwards both score requests unchanged to the server client, which is held by reference and must
 * outlive this object.
 */
#include "GameScene/LevelEnd/ScoreReport.h"

#include "Common/services/MyServer.h"

void MyServerReport::submitScore(const std::string& id, int level, int64_t score) {
  server_.submitScore(id, level, score);
}

void MyServerReport::saveMultiData(const std::string& id, const nlohmann::json& data) {
  server_.saveMultiData(id, data);
}
