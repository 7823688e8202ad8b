# The player end to end in a real X window: build/dovra on the bundled demo show, driven by
# xdotool under Xvfb, must show what the same show shows on the memory display for the
# same steps, and end with status 0 on its quit hotspot.

add_executable(dovra_headless_steps headless_steps.cpp)
target_link_libraries(dovra_headless_steps PRIVATE dovra_show dovra_display_memory dovra_png
  dovra_platform)

set(player_steps ${CMAKE_CURRENT_SOURCE_DIR}/player.steps)
set(player_show ${CMAKE_CURRENT_BINARY_DIR}/demo-show)

# Both runs play in a copy of the demo, where the reference pictures are written too.
add_test(NAME x11.player_show_copy
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/examples/demo ${player_show})
set_tests_properties(x11.player_show_copy PROPERTIES FIXTURES_SETUP x11_player_show)

add_test(NAME x11.player_headless COMMAND dovra_headless_steps ${player_steps}
  WORKING_DIRECTORY ${player_show})
set_tests_properties(x11.player_headless PROPERTIES
  FIXTURES_REQUIRED x11_player_show FIXTURES_SETUP x11_player_pictures TIMEOUT 60)

add_test(NAME x11.player_in_xvfb
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_in_xvfb.sh
    --xshot $<TARGET_FILE:xshot> --compare $<TARGET_FILE:png_compare>
    ${player_steps} -- $<TARGET_FILE:dovra>
  WORKING_DIRECTORY ${player_show})
set_tests_properties(x11.player_in_xvfb PROPERTIES
  FIXTURES_REQUIRED "x11_player_show;x11_player_pictures" SKIP_RETURN_CODE 77 TIMEOUT 180)

# Alt+F4 thirty times on a busy machine: the player ends with status 0 every time and prints
# nothing (no X error).
add_test(NAME x11.player_close_under_load
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/close_under_load.sh --runs 30 -- $<TARGET_FILE:dovra>
  WORKING_DIRECTORY ${player_show})
set_tests_properties(x11.player_close_under_load PROPERTIES
  FIXTURES_REQUIRED x11_player_show SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS real_window
  RUN_SERIAL TRUE)
