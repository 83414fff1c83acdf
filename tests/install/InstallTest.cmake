# cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DAPP_ID=<id> -P InstallTest.cmake

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT (rc EQUAL 0))
  fail("cmake --install failed (${rc})")
endif()

foreach(f bin/morvelt bin/morvelt-cli share/morvelt/Glyvane.ttf
          share/morvelt/Ejemplos_Tundrel_v.02.zkd share/applications/${APP_ID}.desktop
          share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
          share/icons/hicolor/48x48/apps/${APP_ID}.png share/man/man1/morvelt-cli.1)
  if(NOT (EXISTS ${prefix}/${f}))
    fail("not installed: ${f}")
  endif()
endforeach()

# The command-line tool runs from the prefix.
execute_process(COMMAND ${prefix}/bin/morvelt-cli --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT (rc EQUAL 0))
  fail("morvelt-cli --help failed (${rc})")
endif()
string(FIND "${help}" "Usage: morvelt-cli" at)
if(NOT (at GREATER_EQUAL 0))
  fail("morvelt-cli --help printed no usage")
endif()
file(READ ${prefix}/share/man/man1/morvelt-cli.1 man)
string(FIND "${man}" ".SS profile" at)
if(NOT (at GREATER_EQUAL 0))
  fail("the manual page lacks the profile command")
endif()

# The program starts from the command of its desktop entry, finds the installed data folder
# (it copies the example records into the user's documents) and keeps running until stopped.
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" command "${exec}")
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
          XDG_DATA_HOME=${home}/.local/share XDG_CACHE_HOME=${home}/.cache
          XDG_RUNTIME_DIR=${home}/run QT_QPA_PLATFORM=offscreen PATH=${prefix}/bin
          ${prefix}/bin/${command}
  TIMEOUT 20 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT (rc STREQUAL "Process terminated due to timeout"))
  fail("the program ended by itself (${rc}): ${err}")
endif()
if(NOT (EXISTS ${home}/Documents/Tundrel/Ejemplos_Tundrel_v.02.zkd))
  fail("the installed program did not find its data folder")
endif()

find_program(desktop_validate desktop-file-validate)
if(desktop_validate)
  execute_process(COMMAND ${desktop_validate} ${prefix}/share/applications/${APP_ID}.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT (rc EQUAL 0))
    fail("desktop-file-validate: ${out}")
  endif()
endif()
find_program(appstream appstreamcli)
if(appstream)
  execute_process(COMMAND ${appstream} validate --no-net
                          ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT (rc EQUAL 0))
    fail("appstreamcli validate: ${out}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
