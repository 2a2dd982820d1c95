list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AssetUtility.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ByteReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CellParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableCatalog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableSource.cpp
)
