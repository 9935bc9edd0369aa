# Fails when a file in src/<folder> includes a header of a folder above it in LAYERS (lowest
# first), or of a folder that is no layer at all. Run by CTest (the test "layers"):
#   cmake -DSOURCE_DIR=<project> "-DLAYERS=astro;text;..." -P CheckLayers.cmake

set(wrong "")
foreach(layer IN LISTS LAYERS)
    list(FIND LAYERS ${layer} own)
    file(GLOB_RECURSE files ${SOURCE_DIR}/src/${layer}/*.cpp ${SOURCE_DIR}/src/${layer}/*.hpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" folder "${line}")
            list(FIND LAYERS ${folder} used)
            if(folder STREQUAL "zeit")
                continue() # the generated header of the version
            endif()
            if(used EQUAL -1 OR used GREATER own)
                file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
                string(STRIP "${line}" line)
                list(APPEND wrong "${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(wrong)
    list(JOIN wrong "\n  " text)
    message(FATAL_ERROR "headers of a higher layer included:\n  ${text}")
endif()
list(JOIN LAYERS " < " order)
message(STATUS "layers kept: ${order}")
