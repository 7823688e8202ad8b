# dovra-kiosk end to end in a real X window: the demo show (with a page whose picture is
# missing) played on screens of several sizes and in each scaling mode, each run showing what
# the memory display shows for those steps, scaled and placed where the test says; the focus
# ring from the keyboard; the idle reset and its countdown; and a clean exit every time.

add_executable(kiosk_steps kiosk_steps.cpp)
target_link_libraries(kiosk_steps PRIVATE dovra_png dovra_platform)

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

# Translates STEPS for a WIDTH x HEIGHT screen, on which the show must be the rectangle X Y W
# H, crisp (a whole-number scale), smooth or sharp, and plays them on dovra-kiosk with ARGN.
# Each screen size is one test's own, so that no run writes pictures another reads. Each
# wait lasts up to WAIT seconds (10 unless set before the call).
function(kiosk_in_xvfb name steps width height x y w h filter)
  set(size ${width}x${height})
  if(NOT DEFINED WAIT)
    set(WAIT 10)
  endif()
  # A filtered screen is compared within a level of the exact value (see kiosk_steps).
  set(within)
  if(NOT filter STREQUAL "crisp")
    set(within --within 1)
  endif()
  add_test(NAME x11.kiosk_${name}_steps
    COMMAND kiosk_steps ${width} ${height} ${x} ${y} ${w} ${h} ${filter} ${steps}
      ${name}-${size}.steps
    WORKING_DIRECTORY ${kiosk_show})
  set_tests_properties(x11.kiosk_${name}_steps PROPERTIES
    FIXTURES_REQUIRED x11_kiosk_pictures FIXTURES_SETUP x11_kiosk_${name} TIMEOUT 60)
  add_test(NAME x11.kiosk_${name}_in_xvfb
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_in_xvfb.sh
      --xshot $<TARGET_FILE:xshot> --compare $<TARGET_FILE:png_compare> --screen ${size}
      ${within} --timeout ${WAIT} ${name}-${size}.steps -- $<TARGET_FILE:dovra-kiosk> ${ARGN}
    WORKING_DIRECTORY ${kiosk_show})
  set_tests_properties(x11.kiosk_${name}_in_xvfb PROPERTIES
    FIXTURES_REQUIRED "x11_kiosk_show;x11_kiosk_${name}" SKIP_RETURN_CODE 77 TIMEOUT 180
    LABELS real_window)
endfunction()

# Where the show must be, worked out by hand from the kiosk's rule (the largest whole-number
# scale when it fills 90 % of the screen's shorter side, else the largest that fits, sharp
# unless --scale says otherwise):
# 1920x1080: twice fills 960 of 1080 rows (89 %), so 1080 / 480 = 2.25 times, 1440 wide,
#            240 in from each side, sharp: twice, then 1.125 times linearly.
kiosk_in_xvfb(wide ${kiosk_steps} 1920 1080  240 0 1440 1080 sharp)
# 3840x2160: four times fills 1920 of 2160 rows (89 %), so 4.5 times, 2880 wide, 480 in,
#            sharp: four times, then 1.125 times. Fewer steps: each look at 4K is slow.
set(WAIT 30)
kiosk_in_xvfb(uhd ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-uhd.steps 3840 2160  480 0 2880 2160 sharp)
unset(WAIT)
# 2048x1152 with --scale smooth: twice fills 960 of 1152 rows (83 %), so 2.4 times, 1536
#            wide, 256 in, linearly all the way.
kiosk_in_xvfb(smooth ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-uhd.steps 2048 1152  256 0 1536 1152
  smooth --scale smooth)
# 1600x1200 with --scale pixel: twice, 1280 x 960, 160 in and 120 down, though 2.5 times
#            would fit.
kiosk_in_xvfb(pixel ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-uhd.steps 1600 1200  160 120 1280 960
  crisp --scale pixel)
# 1280x1024: twice fills 960 of 1024 rows (94 %): 1280 x 960, 32 rows down, crisp.
kiosk_in_xvfb(sxga ${kiosk_steps} 1280 1024  0 32 1280 960 crisp)
# 640x480: once, the whole screen.
kiosk_in_xvfb(vga ${kiosk_steps} 640 480  0 0 640 480 crisp)
# 800x600: once fills 480 of 600 rows (80 %), so 1.25 times, the whole screen; sharp is
# linear alone here, its whole-number stage once. Sixteen
# seconds: the countdown's bar comes after eight, so that on a busy machine (the tests run
# two at a time) the page alone is seen before the bar, and the waits outlast the bar.
set(WAIT 20)
kiosk_in_xvfb(idle ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-idle.steps 800 600  0 0 800 600 sharp
  --idle-reset 16)
unset(WAIT)
# The screens for dovra-kiosk under cage (tests/package/unit_in_cage.sh): cage's nested
# output is 1024 x 768, which 1.6 times the show fills, sharp (linear alone from once).
add_test(NAME x11.kiosk_cage_pictures
  COMMAND kiosk_steps 1024 768 0 0 1024 768 sharp ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-cage.steps
    cage-1024x768.steps
  WORKING_DIRECTORY ${kiosk_show})
set_tests_properties(x11.kiosk_cage_pictures PROPERTIES
  FIXTURES_REQUIRED x11_kiosk_pictures FIXTURES_SETUP x11_kiosk_cage TIMEOUT 60)
# 1920x1200: twice fills 960 of 1200 rows (80 %), so 1200 / 480 = 2.5 times, 1600 wide, 160 in
# from each side, sharp: twice, then 1.25 times.
kiosk_in_xvfb(focus ${CMAKE_CURRENT_SOURCE_DIR}/kiosk-focus.steps 1920 1200  160 0 1600 1200
  sharp)

# Alt+F4 on a busy machine: status 0 and nothing printed, every time. The kiosk runs as the
# station's units run it, without the title: Alt+F4 on the title closes the title alone, as
# on a desktop, so a Return the title never had would leave the kiosk running and fail the run
# for a reason that isn't the close's.
add_test(NAME x11.kiosk_close_under_load
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/close_under_load.sh --runs 10
    -- $<TARGET_FILE:dovra-kiosk> --idle-reset 60 --skip-title
  WORKING_DIRECTORY ${kiosk_show})
set_tests_properties(x11.kiosk_close_under_load PROPERTIES
  FIXTURES_REQUIRED x11_kiosk_show SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS real_window
  RUN_SERIAL TRUE)
