list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameBootstrap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GpuInstancingMaterialsManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingScreens.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Procedures.cpp
)
