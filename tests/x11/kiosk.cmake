# dovra-kiosk end to end in a real X window: the demo show (with a page whose picture is
# missing) played on screens of three sizes by the same steps, each run showing what the
# memory display shows for those steps, scaled as the kiosk scales it; and the idle reset.

add_executable(kiosk_steps kiosk_steps.cpp)
target_link_libraries(kiosk_steps PRIVATE dovra_kiosk_parts dovra_png dovra_platform PkgConfig::SDL2)

set(kiosk_steps ${CMAKE_CURRENT_SOURCE_DIR}/kiosk.steps)
set(kiosk_show ${CMAKE_CURRENT_BINARY_DIR}/kiosk-show)

add_test(NAME x11.kiosk_show_copy
  COMMAND ${CMAKE_COMMAND} -DDEMO=${CMAKE_SOURCE_DIR}/examples/demo -DSHOW=${kiosk_show}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/kiosk_show.cmake)
set_tests_properties(x11.kiosk_show_copy PROPERTIES FIXTURES_SETUP x11_kiosk_show)

add_test(NAME x11.kiosk_headless COMMAND dovra_headless_steps ${kiosk_steps}
  WORKING_DIRECTORY ${kiosk_show})
set_tests_properties(x11.kiosk_headless PROPERTIES
  FIXTURES_REQUIRED x11_kiosk_show FIXTURES_SETUP x11_kiosk_pictures TIMEOUT 60)

# Translates STEPS for a WIDTH x HEIGHT screen and plays them on dovra-kiosk with ARGN.
function(kiosk_in_xvfb name steps width height)
  set(size ${width}x${height})
  add_test(NAME x11.kiosk_${name}_steps
    COMMAND kiosk_steps ${width} ${height} ${steps} ${name}-${size}.steps
    WORKING_DIRECTORY ${kiosk_show})
  set_tests_properties(x11.kiosk_${name}_steps PROPERTIES
    FIXTURES_REQUIRED x11_kiosk_pictures FIXTURES_SETUP x11_kiosk_${name} TIMEOUT 60)
  add_test(NAME x11.kiosk_${name}_in_xvfb
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_in_xvfb.sh
      --xshot $<TARGET_FILE:xshot> --compare $<TARGET_FILE:png_compare> --screen ${size}
      ${name}-${size}.steps -- $<TARGET_FILE:dovra-kiosk> ${ARGN}
    WORKING_DIRECTORY ${kiosk_show})
  set_tests_properties(x11.kiosk_${name}_in_xvfb PROPERTIES
    FIXTURES_REQUIRED "x11_kiosk_show;x11_kiosk_${name}" SKIP_RETURN_CODE 77 TIMEOUT 180
    LABELS real_window)
endfunction()

kiosk_in_xvfb(wide ${kiosk_steps} 1920 1080)
kiosk_in_xvfb(sxga ${kiosk_steps} 1280 1024)
kiosk_in_xvfb(vga ${kiosk_steps} 640 480)
# A size of its own, so that its pictures are not written while another run reads them.
kiosk_in_xvfb(idle ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-idle.steps 800 600 --idle-reset 3)
