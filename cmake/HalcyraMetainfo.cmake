# Writes the AppStream metainfo of the program from its template.
#
#   halcyra_write_metainfo(TEMPLATE OUTPUT APP_ID VERSION GALLERY BASE_URL SHOTS...)
#
# SHOTS are "file|caption" pairs of pictures in the GALLERY folder (docs/screenshots). They are listed
# as screenshots under BASE_URL, the https address where that folder is published; the first is the
# default one. Without a BASE_URL the metainfo lists no screenshots. A listed picture that is not in
# the gallery is an error either way.
#
# Also runs as a script: cmake -DTEMPLATE=… -DOUTPUT=… -DAPP_ID=… -DVERSION=… -DGALLERY=… -DBASE_URL=…
# -DSHOTS="a.png|Caption;b.png|Caption" -P HalcyraMetainfo.cmake
function(halcyra_write_metainfo template output app_id version gallery base_url)
    set(HALCYRA_APP_ID "${app_id}")
    set(PROJECT_VERSION "${version}")
    foreach(shot ${ARGN})
        string(REPLACE "|" ";" parts "${shot}")
        list(GET parts 0 file)
        if(NOT EXISTS "${gallery}/${file}")
            message(FATAL_ERROR "The metainfo lists ${file}, which is not in ${gallery}")
        endif()
    endforeach()
    set(HALCYRA_METAINFO_SCREENSHOTS "")
    if(base_url)
        string(REGEX REPLACE "/+$" "" base "${base_url}")
        set(type " type=\"default\"")
        string(APPEND HALCYRA_METAINFO_SCREENSHOTS "  <screenshots>\n")
        foreach(shot ${ARGN})
            string(REPLACE "|" ";" parts "${shot}")
            list(GET parts 0 file)
            list(GET parts 1 caption)
            string(APPEND HALCYRA_METAINFO_SCREENSHOTS
                "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
                "      <image type=\"source\">${base}/${file}</image>\n    </screenshot>\n")
            set(type "")
        endforeach()
        string(APPEND HALCYRA_METAINFO_SCREENSHOTS "  </screenshots>\n")
    endif()
    configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    halcyra_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${APP_ID}" "${VERSION}" "${GALLERY}" "${BASE_URL}" ${SHOTS})
endif()
