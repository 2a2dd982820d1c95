list(APPEND TC_GAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Truck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TruckComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WoodCarrier.cpp
)
