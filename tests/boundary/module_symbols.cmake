# The module's dynamic symbols are its entry points and the members, type information and
# virtual tables of its exported classes, nothing else (no stand-in call, no runtime symbol), and
# every one of those that the kernel and other modules need is there: a module that derives a
# converter of its own needs the interface's type information and virtual table, and one that
# creates a converter needs its constructor, destructor and virtual table.
# Run by ctest: cmake -DNM=... -DMODULE=.../Quillet.so -P module_symbols.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D -C --defined-only ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()

set(polymorphic GraphicConverterInterface JsonGraphicConverter GraphicConverter HybridConverter DracoConverter)
set(classes Quillet JsonUtilities ${polymorphic})
set(entry_points DllMain RegisterMainCategories RegisterServiceFuncs TR_CleanUp)

# What must be there: names as nm prints them, a function without its parameter list.
set(required ${entry_points})
foreach(class ${polymorphic})
    list(APPEND required "typeinfo for Tarvel::${class}" "typeinfo name for Tarvel::${class}"
         "vtable for Tarvel::${class}")
endforeach()
list(APPEND required Tarvel::GraphicConverterInterface::~GraphicConverterInterface
     Tarvel::GraphicConverterInterface::operator= Tarvel::GraphicConverterInterface::SetOwnerType)
# The two JSON converters take their operations from the body they share.
foreach(class JsonGraphicConverter DracoConverter)
    foreach(member ${class} ~${class} SetOwnerId SetTROwnerId SetOwnerType Convert HasConvertedObjects
                   GetConvertedObjects Clear IsUseDraco)
        list(APPEND required Tarvel::${class}::${member})
    endforeach()
endforeach()
foreach(class GraphicConverter HybridConverter)
    list(APPEND required Tarvel::${class}::${class} Tarvel::${class}::~${class})
endforeach()
list(APPEND required Tarvel::GraphicConverter::VERSION_V Tarvel::HybridConverter::VERSION_V
     Tarvel::DracoConverter::operator=)
foreach(function ExportJSON ImportJSON ExecuteSafeApiCommands ExportJSONGraphic ExportJSONGraphicStr ExportJSONTree
                 ExportJSONHashmap CreateFilterConfigFile ExportJSONScgStr)
    list(APPEND required Tarvel::Quillet::${function})
endforeach()
foreach(member AddBoolMember AddMember PushBack SetRoundFactor Round Serialize CastToValidLong TranspileJsonToMembers
               TranspileMembersToJson operator= roundFactor)
    list(APPEND required Tarvel::JsonUtilities::${member})
endforeach()

string(REPLACE ";" "|" class_pattern "${classes}")
string(REPLACE ";" "|" entry_pattern "${entry_points}")
string(REPLACE "\n" ";" lines "${listing}")
set(strays "")
set(present "")
foreach(line ${lines})
    # "<address> <kind> <name>"
    string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
    if(name STREQUAL "")
        continue()
    endif()
    if(NOT (name MATCHES "^(${entry_pattern})$"
            OR name MATCHES "^((typeinfo|typeinfo name|vtable) for )?Tarvel::(${class_pattern})(::|$)"))
        string(APPEND strays "\n  ${name}")
    endif()
    # The name without its parameter list and ABI tag.
    string(REGEX REPLACE "(\\[abi:[^]]*\\])?\\(.*$" "" bare "${name}")
    list(APPEND present "${bare}")
endforeach()

set(missing "")
foreach(symbol ${required})
    if(NOT symbol IN_LIST present)
        string(APPEND missing "\n  ${symbol}")
    endif()
endforeach()

if(strays)
    message(FATAL_ERROR "${MODULE} exports symbols that are no entry point and no exported class:${strays}")
endif()
if(missing)
    message(FATAL_ERROR "${MODULE} lacks symbols the kernel and other modules need:${missing}")
endif()
