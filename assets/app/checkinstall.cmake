# Installs the build into DEST (as a package build would, with a prefix of /usr) and fails when a
# file the desktop needs is missing.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${DEST}/usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    usr/${BINDIR}/choralink
    usr/${DATADIR}/applications/${APP_ID}.desktop
    usr/${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    usr/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/${DATADIR}/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/${DATADIR}/icons/hicolor/64x64/apps/${APP_ID}.png
    usr/${DATADIR}/icons/hicolor/128x128/apps/${APP_ID}.png
    usr/${DATADIR}/icons/hicolor/256x256/apps/${APP_ID}.png)
foreach(file ${expected})
    if(NOT EXISTS ${DEST}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(REMOVE_RECURSE ${DEST})
