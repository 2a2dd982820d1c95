list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AttackableObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BossSurroundLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BossTree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForestComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TreeManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoTreeBonus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoTreeManager.cpp
)
