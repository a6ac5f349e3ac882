# The UI toolkit: elements, input translation, focus, modal loop, controls,
# dialogs, menus, fonts and the skin pictures they are drawn from.
add_library(quillon_ui_toolkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dirty_rects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_toolkit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_element.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/check_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spinner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin.cpp)
target_include_directories(quillon_ui_toolkit PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quillon_ui_toolkit PUBLIC quillon_gfx quillon_platform)
