list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BoostManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterMergeManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergePrices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeSlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlotLayoutConfigs.cpp
)
