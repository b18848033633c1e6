# The level tools' pure parts: the report's statistics and corrections, and the generator's
# reading of reports and fixes.
target_sources(test_level_tools PRIVATE ${PROJECT_SOURCE_DIR}/tools/levelreport/LevelStats.cpp
                                        ${PROJECT_SOURCE_DIR}/tools/levelreport/LevelCorrection.cpp
                                        ${PROJECT_SOURCE_DIR}/tools/levelgen/LevelFixes.cpp
                                        ${PROJECT_SOURCE_DIR}/tools/levelgen/PlayedScores.cpp)
target_include_directories(test_level_tools PRIVATE ${PROJECT_SOURCE_DIR}/tools)
