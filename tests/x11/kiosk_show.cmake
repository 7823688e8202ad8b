# Makes the kiosk's test show: the demo, with one page more whose picture is missing, so that
# a message box can be brought up.
#   cmake -DDEMO=DIR -DSHOW=DIR -P kiosk_show.cmake
file(REMOVE_RECURSE ${SHOW})
file(COPY ${DEMO}/ DESTINATION ${SHOW})
file(APPEND ${SHOW}/dovra.ini "page 6 missing.bmp 0 0   0 0 640 480 0\n")
