meridex_test(numeric_ntrans_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NTransNormalsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NTransApproxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NTransTest.cpp
  LIBS numeric)
