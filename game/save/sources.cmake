list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Base64.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerRuntimeData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveBackupTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveDump.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveExportFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveKeyKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveTransfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveValueBounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatsRecorder.cpp
)
