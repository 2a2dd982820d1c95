list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BoostManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuildCraftTaskCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuyCharacterCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterMergeManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CraftProgress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeleteCharacterCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeBoard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergePrices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeSlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoveCharacterCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuickBuyCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlotLayoutConfigs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnlockSlotCommand.cpp
)
