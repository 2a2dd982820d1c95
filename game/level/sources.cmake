list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BoostLevelLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BossLevelLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerCompletion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerHudFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerMergeFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerThemeFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelPreloader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoTreeLink.cpp
)
