# Writes the bash completion of a command from its --help, so that it lists
# what the option declarations list:
#   cmake -DCOMMAND=path/to/intro -DNAME=intro -DOUTPUT=intro.bash -P completion.cmake
# An option line of the help is "  --name VALUE  description" (or
# "  -h,--help"). A VALUE of words joined by "|" completes to those words,
# one starting with FILE or [FILE] to file names (an optional one to the
# options too), any other (a number) to nothing.
execute_process(COMMAND ${COMMAND} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} --help failed (${status})")
endif()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(file_options "")
set(optional_file_options "")
set(number_options "")
set(choice_cases "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  (-[A-Za-z],)?(--[A-Za-z0-9-]+)( ([^ ]+))?")
    continue()
  endif()
  set(name ${CMAKE_MATCH_2})
  set(value "${CMAKE_MATCH_4}")
  if(CMAKE_MATCH_1)
    string(REPLACE "," "" short "${CMAKE_MATCH_1}")
    list(APPEND options ${short})
  endif()
  list(APPEND options ${name})
  if(value STREQUAL "")
  elseif(value MATCHES "^\\[FILE")
    list(APPEND optional_file_options ${name})
  elseif(value MATCHES "^FILE")
    list(APPEND file_options ${name})
  elseif(value MATCHES "\\|")
    string(REPLACE "|" " " words "${value}")
    string(APPEND choice_cases "    ${name}) COMPREPLY=($(compgen -W '${words}' -- \"$cur\")); return ;;\n")
  else()
    list(APPEND number_options ${name})
  endif()
endforeach()
if(NOT options)
  message(FATAL_ERROR "no options in the help of ${COMMAND}")
endif()

function(alternatives out)
  list(JOIN ARGN "|" joined)
  if(joined STREQUAL "")
    set(joined "--")  # never a previous word that matters
  endif()
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()
alternatives(files ${file_options})
alternatives(optional_files ${optional_file_options})
alternatives(numbers ${number_options})
list(JOIN options " " words)

file(WRITE ${OUTPUT} "# bash completion for ${NAME}, written from `${NAME} --help` by the build
_${NAME}() {
  local cur=\${COMP_WORDS[COMP_CWORD]} prev=\${COMP_WORDS[COMP_CWORD-1]}
  local options='${words}'
  COMPREPLY=()
  case $prev in
${choice_cases}    ${files}) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;
    ${numbers}) return ;;
    ${optional_files})
      [[ $cur == -* ]] || { COMPREPLY=($(compgen -f -- \"$cur\")); return; } ;;
  esac
  COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))
}
complete -o filenames -F _${NAME} ${NAME}
")
