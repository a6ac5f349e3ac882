# The program's own dialogs and screens built on the toolkit: help viewer,
# card-back, card-face, skin and music dialogs, the end screens, the About
# screen, the player dialog and the high-score window.
add_library(quillon_ui_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/choice_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_choice_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/end_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/high_score_window.cpp)
target_include_directories(quillon_ui_dialogs PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quillon_ui_dialogs PUBLIC quillon_ui_toolkit quillon_card_images)
