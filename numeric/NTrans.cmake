# Orientation of many point files: engine, its packed normal equations and
# the approximate alignment.
list(APPEND NUMERIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NTransNormals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NTransApprox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NTransAdjust.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UNTrans.cpp)
