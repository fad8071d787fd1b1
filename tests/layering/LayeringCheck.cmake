# Shows that the build refuses an include that runs against the layer order: each case compiles a
# one-line source with the include root of a folder's object library, and an include of a folder
# that library may not use must fail on that very header. Then every source of src/ is held to its
# own folder's root: each of its includes names a folder that root links. Also refuses includes
# that climb out of a folder with "../", which would pass by the include roots. Last, headers that
# a folder may not reach although its root has their folder: not by an include of its own, nor
# through the headers of src/ that it includes.
# Run by CTest: cmake -DCXX=... -DLAYER_ROOTS=... -DSOURCE_DIR=... -DWORK_DIR=... -P LayeringCheck.cmake
foreach(var CXX LAYER_ROOTS SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

# folder | included header | expected: ok or refused
set(cases
  "core|core/CharClass.h|ok"
  "core|platform/forms/Notifier.h|refused"
  "platform|core/CharClass.h|ok"
  "platform|options/OptionXml.h|refused"
  "options|language/Lexer.h|refused"
  "options|api/ConfigClass.h|refused"
  "options|options/ValidatorOptions.h|ok"
  "language|messages/MsgClass.h|refused"
  "messages|config/CfgStore.h|refused"
  "messages|engine/ValEngineClass.h|refused"
  "config|messages/MsgClass.h|refused"
  "rules|engine/base/MsgPost.h|ok"
  "engine|rules/RunProgram.h|refused"
  "engine|platform/forms/Notifier.h|ok"
  "engine|api/EngineGlobalsClass.h|refused"
  "engine|api/HandleTable.h|refused"
  "engine|api/ConfigClass.h|refused"
  "engine|api/Exports.h|refused"
  "engine|config/ConfiguredValidator.h|ok"
  "validators|core/CharClass.h|ok"
  "validators|language/VariableStore.h|refused"
  "engine|validators/WordSets.h|ok"
  "engine|linkcheck/LinkClass.h|ok"
  "linkcheck|config/ConfiguredValidator.h|ok"
  "linkcheck|engine/base/JobClass.h|refused"
  "linkcheck|messages/ResultClass.h|refused"
  "linkcheck|api/ConfigClass.h|refused"
  "engine|builtins/ValidatorBuiltins.h|refused"
  "builtins|engine/cores/BuiltinCores.h|ok"
  "tools|engine/base/JobClass.h|ok"
  "tools|api/HandleTable.h|refused"
  "tools|builtins/ValidatorBuiltins.h|refused"
  "engine|tools/ToolJobs.h|refused"
  "tools|external/ExternalProgram.h|ok"
  "external|tools/ToolJobs.h|refused"
  "external|engine/documents/ExternalCheckers.h|ok"
  "engine|external/ExternalProgram.h|refused"
  "external|api/Exports.h|refused"
  "api|external/ExternalCheckers.h|ok"
  "css|engine/base/StyleCheckHost.h|ok"
  "css|validators/CssEscapes.h|ok"
  "engine|css/StyleCheckerW.h|refused"
  "css|rules/RunProgram.h|refused"
  "css|api/HandleTable.h|refused"
  "api|css/CssService.h|ok"
  "api|ui/UiServices.h|refused"
  "ui|api/OptionsDialogService.h|ok"
  "load|ui/UiServices.h|ok"
  "load|api/DllEntryPoint.h|ok"
  "load|api/ErrorReport.h|ok"
)
set(failures "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  string(MAKE_C_IDENTIFIER "${folder}_${header}" stem)
  set(source ${WORK_DIR}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I ${LAYER_ROOTS}/${folder} -I ${SOURCE_DIR}/include ${source}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expected STREQUAL "ok" AND NOT result EQUAL 0)
    string(APPEND failures "src/${folder} cannot include ${header}:\n${errors}\n")
  elseif(expected STREQUAL "refused")
    if(result EQUAL 0)
      string(APPEND failures "src/${folder} may include ${header}, which lies above it\n")
    elseif(NOT errors MATCHES "${header}: No such file or directory")
      string(APPEND failures "src/${folder} including ${header} failed for another reason:\n${errors}\n")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(file IN LISTS sources)
  file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  if(climbing)
    string(APPEND failures "${file} includes through \"../\": ${climbing}\n")
  endif()
  # The folder's root decides what the file may include: src/api/X.cpp may not name ui/.
  file(RELATIVE_PATH relative ${SOURCE_DIR}/src ${file})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  if(NOT IS_DIRECTORY ${LAYER_ROOTS}/${folder})
    string(APPEND failures "${file} lies in src/${folder}, which is no folder of the build\n")
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" used "${line}")
    if(NOT EXISTS ${LAYER_ROOTS}/${folder}/${used})
      string(APPEND failures "${file} includes from ${used}/, which src/${folder} may not use: ${line}\n")
    endif()
  endforeach()
endforeach()

# folder of src/ | header of src/ that none of its sources may reach
set(refused_headers
  "css|engine/ValEngineClass.h"
  "css/parser|css/StyleCheckerW.h"
  "engine/documents|engine/ValEngineClass.h"
  "engine/reports|engine/ValEngineClass.h"
  "external|engine/ValEngineClass.h"
  "rules/checks|engine/ValEngineClass.h"
  "engine/values|engine/ValEngineClass.h"
  "engine/cores|engine/ValEngineClass.h"
  "engine/attributes|engine/ValEngineClass.h"
  "engine/markup|engine/ValEngineClass.h"
  "engine/base|engine/ValEngineClass.h"
  "engine/html|engine/ValEngineClass.h"
  "builtins|engine/ValEngineClass.h"
)
# The headers of src/ a file includes, read once a file.
function(src_includes file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY includes_known_${key} SET)
  if(NOT known)
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    set(found "")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
      if(EXISTS ${SOURCE_DIR}/src/${name})
        list(APPEND found ${SOURCE_DIR}/src/${name})
      elseif(EXISTS ${dir}/${name})
        list(APPEND found ${dir}/${name})
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY includes_known_${key} TRUE)
    set_property(GLOBAL PROPERTY includes_of_${key} "${found}")
  endif()
  get_property(found GLOBAL PROPERTY includes_of_${key})
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
foreach(row IN LISTS refused_headers)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 header)
  file(GLOB_RECURSE folder_sources ${SOURCE_DIR}/src/${folder}/*.h ${SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(file IN LISTS folder_sources)
    # Walks the includes from the file; each header is entered once, from the first that names it.
    set(seen ${file})
    set(queue ${file})
    file(RELATIVE_PATH path_${file} ${SOURCE_DIR}/src ${file})
    while(queue)
      list(POP_FRONT queue current)
      src_includes(${current} next)
      foreach(included IN LISTS next)
        list(FIND seen ${included} at)
        if(NOT at EQUAL -1)
          continue()
        endif()
        list(APPEND seen ${included})
        file(RELATIVE_PATH shown ${SOURCE_DIR}/src ${included})
        set(path_${included} "${path_${current}} -> ${shown}")
        if(shown STREQUAL header)
          string(APPEND failures "${file} reaches ${header}, which src/${folder} may not use: ${path_${included}}\n")
          set(queue "")
          break()
        endif()
        list(APPEND queue ${included})
      endforeach()
    endwhile()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
