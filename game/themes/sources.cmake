list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseThemeCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeManager.cpp
)
