# What the tests of the Linux build and of the Windows build share: the pictures made in memory,
# and the tests that run on both platforms.

add_library(guild_test_pictures STATIC ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp ${CMAKE_CURRENT_LIST_DIR}/jpeg_picture.cpp)
target_include_directories(guild_test_pictures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(guild_test_pictures PRIVATE JPEG::JPEG)

# Texts, the platform's codec, our GIF decoder and the browser boxes' site rules.
set(GUILD_CORE_TEST_SOURCES unit/text_test.cpp unit/platform_codec_test.cpp unit/gif_test.cpp
                            unit/site_rules_test.cpp)
# The GUI tests' main and helpers.
set(GUILD_GUI_SUPPORT_SOURCES gui/gui_main.cpp gui/box_answer.cpp gui/test_forms.cpp)
# The runtime, the control kinds, the launcher and the window keys on a real platform.
set(GUILD_WIDGET_TEST_SOURCES
  gui/runtime_test.cpp
  gui/window_keys_test.cpp
  gui/kinds_test.cpp
  gui/launcher_test.cpp
  gui/fatal_test.cpp
  gui/picture_kinds_test.cpp
  gui/tab_test.cpp
  gui/bars_and_boxes_test.cpp
)
foreach(_list GUILD_CORE_TEST_SOURCES GUILD_GUI_SUPPORT_SOURCES GUILD_WIDGET_TEST_SOURCES)
  list(TRANSFORM ${_list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
