# The line between the plug-in and the stand-in platform: with the plug-in's include directories,
# the headers plug-in code may include compile, and the stand-in's internals, its hooks and the
# kernel application's headers are not found. No plug-in source reaches around its include roots
# with a relative path.
# Run by ctest: cmake -DCXX=... -DINCLUDES=dir|dir|... -DWORK=... -DSOURCE=... -P include_boundary.cmake
string(REPLACE "|" ";" include_directories "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(directory ${include_directories})
    list(APPEND flags -I${directory})
endforeach()
file(MAKE_DIRECTORY ${WORK})

set(failures "")
function(probe header expected)
    file(WRITE ${WORK}/probe.cpp "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} ${flags} ${WORK}/probe.cpp RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(result EQUAL 0)
        set(outcome compiles)
    else()
        set(outcome fails)
    endif()
    if(NOT outcome STREQUAL expected)
        set(failures "${failures}\n  #include \"${header}\" ${outcome}, expected: ${expected}\n${errors}" PARENT_SCOPE)
    endif()
endfunction()

foreach(header host/services.h host/member_kinds.h json/json_utilities.h service/quillet.h module/quillet_export.h
               windows.h byte_text.h sys_stat.h comdef.h pellow.h)
    probe(${header} compiles)
endforeach()
foreach(header stand_in_hooks.h kernel_state.h index_check.h platform/hollin/index_check.h
               platform/hollin/hooks/stand_in_hooks.h platform/win32/byte_text.cpp tree_access.h
               platform/pellow/tree_access.h drawing_builder.h module_loader.h
               tests/unit/thrown.h)
    probe(${header} fails)
endforeach()

foreach(folder filer graphic host json module service structure)
    file(GLOB_RECURSE sources ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^#include[ ]+\"(\\.\\.|platform/)")
        if(includes)
            set(failures "${failures}\n  ${source}: ${includes}")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "The plug-in's include boundary does not hold:${failures}")
endif()
