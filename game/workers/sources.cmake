list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimationDectector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FellerData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FellerReferenceCollector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinedMeshFellerAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinnedMeshRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkerComponents.cpp
)
