# Sources are collected with file(GLOB ... CONFIGURE_DEPENDS). When a glob finds a new header, CMake
# reconfigures, but with Ninja the moc step of a target does not notice the new file and keeps its
# old list. So the source list is remembered, and when it changes the moc step's stamp is removed,
# which makes that step run again in the same build.
function(halcyra_autogen_tracks_sources target)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" content "${ARGN}")
    set(previous "")
    if(EXISTS ${list_file})
        file(READ ${list_file} previous)
    endif()
    if(NOT previous STREQUAL "${content}\n")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        file(WRITE ${list_file} "${content}\n")
    endif()
endfunction()
