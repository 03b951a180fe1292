# The line between the plug-in and the stand-in platform, checked on what the compiler opens.
# Every source of the plug-in is preprocessed with the plug-in's include directories, and every
# file the compiler opened for it (its dependency output) must lie in the plug-in's folders,
# among the public Windows and pellow headers, or outside the project (the runtime, rapidjson,
# draco), whatever spelling of a path led there: no stand-in internal, hook or kernel-application
# header, nothing of the tests. A header of the plug-in's folders that no source opens is
# preprocessed on its own. Probes show that the include roots give the stand-in's headers no
# name, and that a spelling which climbs out of a root is caught where it lands.
# Run by the build (before the module links) and by ctest: cmake -DCXX=... -DINCLUDES=dir|... -DDEFINITIONS=name|... -DFOLDERS=folder|...
#                     -DSOURCES=file|... -DWORK=... -DSOURCE=... -P include_boundary.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" include_directories "${INCLUDES}")
string(REPLACE "|" ";" definitions "${DEFINITIONS}")
string(REPLACE "|" ";" folders "${FOLDERS}")
string(REPLACE "|" ";" sources "${SOURCES}")
set(flags -std=c++20)
foreach(directory ${include_directories})
    list(APPEND flags -I${directory})
endforeach()
foreach(definition ${definitions})
    list(APPEND flags -D${definition})
endforeach()
file(MAKE_DIRECTORY ${WORK})

# Where a file that the plug-in opens may lie within the project.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" root "${SOURCE}")
set(allowed_pattern "^${root}/(platform/pellow/include|platform/win32/include")
foreach(folder ${folders})
    string(APPEND allowed_pattern "|${folder}")
endforeach()
string(APPEND allowed_pattern ")/")

# Where the file of `path` really is. CMake's REAL_PATH takes ".." before it resolves links, but
# the system climbs from where a link leads ("host/../x" is x beside the folder host links to), so
# each part before a ".." is resolved first.
function(opened_file path out_var)
    string(FIND "${path}" "/../" climb)
    while(NOT climb EQUAL -1)
        string(SUBSTRING "${path}" 0 ${climb} below)
        math(EXPR rest_start "${climb} + 4")
        string(SUBSTRING "${path}" ${rest_start} -1 rest)
        file(REAL_PATH "${below}" below BASE_DIRECTORY ${WORK})
        get_filename_component(above "${below}" DIRECTORY)
        set(path "${above}/${rest}")
        string(FIND "${path}" "/../" climb)
    endwhile()
    file(REAL_PATH "${path}" real BASE_DIRECTORY ${WORK})
    set(${out_var} "${real}" PARENT_SCOPE)
endfunction()

# Preprocesses the files, each on its own, for their dependency output alone. Sets `read_var` to
# the files that preprocessed, `opened_var` to where every file opened for them really is,
# `outside_var` to "<file>: <opened file>" for those in the project outside the allowed places,
# and `errors_var` to the compiler's messages.
function(check_opened files read_var opened_var outside_var errors_var)
    execute_process(COMMAND ${CXX} ${flags} -M -x c++ ${files} WORKING_DIRECTORY ${WORK}
                    OUTPUT_VARIABLE rules ERROR_VARIABLE errors)
    # One rule per file that preprocessed, "<name>.o: <file> <opened> <opened> ...", continued
    # over lines.
    string(REPLACE "\\\n" " " rules "${rules}")
    string(REPLACE "\n" ";" rules "${rules}")
    set(read "")
    set(all_opened "")
    set(outside "")
    foreach(rule ${rules})
        string(REGEX REPLACE "^[^:]*: *" "" opened "${rule}")
        string(REGEX REPLACE " +" ";" opened "${opened}")
        list(POP_FRONT opened input)
        list(APPEND read "${input}")
        foreach(file ${opened})
            # Each opened file is judged once, by where it really is.
            string(MD5 key "${file}")
            if(NOT DEFINED verdict_${key})
                opened_file("${file}" real)
                list(APPEND all_opened "${real}")
                if(real MATCHES "^${root}/" AND NOT real MATCHES "${allowed_pattern}")
                    set(verdict_${key} "${real}")
                else()
                    set(verdict_${key} "")
                endif()
            endif()
            if(NOT verdict_${key} STREQUAL "")
                list(APPEND outside "${input}: ${verdict_${key}}")
            endif()
        endforeach()
    endforeach()
    set(${read_var} "${read}" PARENT_SCOPE)
    set(${opened_var} "${all_opened}" PARENT_SCOPE)
    set(${outside_var} "${outside}" PARENT_SCOPE)
    set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

set(failures "")

# The plug-in's own files: its sources, then the headers of its folders that no source opened.
# Reports what did not preprocess and what reached outside.
function(check_plugin files)
    check_opened("${files}" read opened outside errors)
    set(unread FALSE)
    foreach(file ${files})
        if(NOT file IN_LIST read)
            string(APPEND failures "\n  ${file} does not preprocess with the plug-in's include directories")
            set(unread TRUE)
        endif()
    endforeach()
    foreach(entry ${outside})
        string(APPEND failures "\n  ${entry}")
    endforeach()
    if(unread)
        string(APPEND failures "\n${errors}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
    set(opened "${opened}" PARENT_SCOPE)
endfunction()

set(plugin_sources "")
foreach(source ${sources})
    file(REAL_PATH "${source}" real BASE_DIRECTORY ${SOURCE})
    list(APPEND plugin_sources ${real})
endforeach()
set(plugin_headers "")
foreach(folder ${folders})
    file(GLOB_RECURSE folder_sources ${SOURCE}/${folder}/*.cpp)
    file(GLOB_RECURSE folder_headers ${SOURCE}/${folder}/*.h)
    list(APPEND plugin_sources ${folder_sources})
    list(APPEND plugin_headers ${folder_headers})
endforeach()
list(REMOVE_DUPLICATES plugin_sources)
check_plugin("${plugin_sources}")
list(REMOVE_ITEM plugin_headers ${opened})
if(plugin_headers)
    check_plugin("${plugin_headers}")
endif()

# Probes, one file each: what plug-in code may include is found and stays inside; the stand-in's
# headers have no name through the include roots; spellings that climb out of a root are seen
# where they land.
set(probes "")
function(probe header expected)
    list(LENGTH probes n)
    set(file ${WORK}/probe_${n}.cpp)
    file(WRITE ${file} "#include \"${header}\"\n")
    set(probes ${probes} "${file}|${header}|${expected}" PARENT_SCOPE)
endfunction()
foreach(header host/services.h host/member_kinds.h json/json_utilities.h service/quillet.h module/quillet_export.h
               windows.h byte_text.h sys_stat.h comdef.h pellow.h)
    probe(${header} "stays inside")
endforeach()
foreach(header stand_in_hooks.h kernel_state.h index_check.h platform/hollin/index_check.h
               platform/hollin/hooks/stand_in_hooks.h platform/win32/byte_text.cpp tree_access.h
               platform/pellow/tree_access.h drawing_builder.h module_loader.h tests/unit/thrown.h)
    probe(${header} "is not found")
endforeach()
foreach(header host/../platform/pellow/tree_access.h json/../platform/hollin/hooks/stand_in_hooks.h
               json/../tests/unit/thrown.h ${SOURCE}/platform/pellow/tree_access.h)
    probe(${header} "reaches outside")
endforeach()
set(probe_files "")
foreach(entry ${probes})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(APPEND probe_files ${file})
endforeach()
check_opened("${probe_files}" read opened outside errors)
foreach(entry ${probes})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 header)
    list(GET entry 2 expected)
    string(FIND "${outside}" "${file}: " reached)
    if(NOT file IN_LIST read)
        set(outcome "is not found")
    elseif(NOT reached EQUAL -1)
        set(outcome "reaches outside")
    else()
        set(outcome "stays inside")
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  #include \"${header}\" ${outcome}, expected: ${expected}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The plug-in's include boundary does not hold:${failures}")
endif()
