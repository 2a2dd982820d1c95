list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NumberCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberUtility.cpp
)
