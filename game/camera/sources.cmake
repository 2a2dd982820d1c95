list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CameraFollow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PerlinCameraShake.cpp
)
