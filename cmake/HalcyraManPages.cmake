# Manual pages of the installed programs, written at build time by help2man from each program's own
# --help, so that they never drift from the options the program takes (halcyra-browser's, which has
# no options, is written by hand). Compressed as Debian wants them (gzip -9n: no file name or time
# stamp inside) and installed into section 1.
#
# Without help2man (scripts/setup installs it) the build has no manual pages and says so.

include(GNUInstallDirs)
find_program(HALCYRA_HELP2MAN help2man)
if(NOT HALCYRA_HELP2MAN)
    message(STATUS "help2man not found: the programs' manual pages are not built (run scripts/setup)")
    return()
endif()

set(HALCYRA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${HALCYRA_MAN_DIR})

set(HALCYRA_MAN_PAGES "")
# program|what it does (the NAME line of its page)
foreach(entry
        "halcyra-news|desktop news reader"
        "halcyra-indexer|turn news feeds into the documents of the news data server"
        "halcyra-extract|extract the readable content of saved publisher pages")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 summary)
    set(page ${HALCYRA_MAN_DIR}/${program}.1)
    # What --help does not say (a synopsis, files, related pages) is in packaging/man/<program>.h2m.
    set(include ${CMAKE_SOURCE_DIR}/packaging/man/${program}.h2m)
    set(include_option "")
    set(include_depends "")
    if(EXISTS ${include})
        set(include_option --include=${include})
        set(include_depends ${include})
    endif()
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HALCYRA_HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION}
            "--name=${summary}" ${include_option} --output=${page} $<TARGET_FILE:${program}>
        COMMAND gzip -9nf ${page}
        DEPENDS ${program} ${include_depends}
        COMMENT "Writing the manual page of ${program}"
        VERBATIM)
    list(APPEND HALCYRA_MAN_PAGES ${page}.gz)
endforeach()

# halcyra-browser takes no options but the link it opens: its page is written by hand.
foreach(page halcyra-browser.1)
    add_custom_command(
        OUTPUT ${HALCYRA_MAN_DIR}/${page}.gz
        COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/man/${page} > ${HALCYRA_MAN_DIR}/${page}.gz
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${page}
        COMMENT "Compressing the manual page ${page}")
    list(APPEND HALCYRA_MAN_PAGES ${HALCYRA_MAN_DIR}/${page}.gz)
endforeach()

add_custom_target(halcyra_man_pages ALL DEPENDS ${HALCYRA_MAN_PAGES})
install(FILES ${HALCYRA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
