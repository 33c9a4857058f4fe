# The main window's command table: plain data, no Qt.
list(APPEND SHELL_PLAIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp)
