list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CollectEffectComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeliveryGoldPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GuideMask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveNotice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundExtension.cpp
)
