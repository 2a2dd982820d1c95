list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharacterMergeForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterViewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameFinishForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerMergeFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerHudFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HPBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaskGuideForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeProgressItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransitionForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UGuiForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UGuiGroupHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIExtension.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIFormTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIGroups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpgradeButton.cpp
)
